#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A text that may be absent. Only for JSON and Java, where a peer can tell "none" from "empty".
using Text = std::optional<std::string>;

/// Some editors begin a UTF-8 file with a mark that is no part of its text.
inline std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.substr(bytes.starts_with(kMark) ? kMark.size() : 0);
}

}  // namespace engine
