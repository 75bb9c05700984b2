#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/text.h"

namespace engine {

/// Code that builds or walks a value includes <nlohmann/json.hpp> itself; Fields reads records without it.
using Json = nlohmann::ordered_json;

/// Input that is not what its format asks for. The message names the input and never quotes it.
class FormatError : public std::runtime_error {
 public:
  FormatError(std::string_view origin, std::string_view problem);
};

/// Throws a FormatError that names `origin`.
Json ParseJson(std::string_view text, std::string_view origin);
/// The JSON object, array or string that opens at `from`, without throwing, for a text that holds JSON among words: the
/// value, if it is one, and in `end` the byte after it. None if it is not one or nests too deeply; `end` is then as far
/// as its brackets and strings could be followed, and a caller that looks for more JSON goes on from there, so that a
/// text full of brackets is read in linear time. `end` is always past `from`.
std::optional<Json> TryParseJsonAt(std::string_view text, std::size_t from, std::size_t& end);

/// Both writers replace bytes that are not UTF-8.
std::string CompactJson(const Json& value);
std::string IndentedJson(const Json& value);

Json ToJson(const Text& text);
/// The shortest decimal that reads back as the same float: 4.99, not 4.989999771118164.
Json ToJson(float number);

}  // namespace engine
