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
/// The same without throwing, for a text that is often not JSON: none where ParseJson throws.
std::optional<Json> TryParseJson(std::string_view text);

/// Both writers replace bytes that are not UTF-8.
std::string CompactJson(const Json& value);
std::string IndentedJson(const Json& value);

Json ToJson(const Text& text);
/// The shortest decimal that reads back as the same float: 4.99, not 4.989999771118164.
Json ToJson(float number);

}  // namespace engine
