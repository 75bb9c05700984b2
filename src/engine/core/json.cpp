/*
 * Parses JSON text into values and writes them back, reporting bad input as a FormatError. Text
 * passes a depth scan before the parser sees it, so values built here stay shallow enough for the
 * code that recurses over them.
 */
#include "engine/core/json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

/// Copying and writing a value recurse, so the depth of what we accept has to be bounded.
constexpr int kMaxDepth = 256;

// Brackets inside strings do not count, and a backslash skips the character after it, so an
// escaped quote does not end a string. 256 open brackets pass and the 257th stops the scan.
bool IsNestedTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
    const char c = text[i];
    if (c == '\\') ++i;
    if (c == '"') inString = !inString;
    if (!inString) depth += (c == '[' || c == '{') - (c == ']' || c == '}');
  }
  return depth > kMaxDepth;
}

std::string Write(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

FormatError::FormatError(std::string_view origin, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", origin, problem)) {}

Json ParseJson(std::string_view text, std::string_view origin) {
  if (IsNestedTooDeeply(text)) throw FormatError(origin, "nested too deeply");
  // The library's own messages quote the input, which may be a secret.
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    // The more specific error has to be caught first, as it is a Json::exception too.
    throw FormatError(origin, fmt::format("not valid JSON (at byte {})", error.byte));
  } catch (const Json::exception&) {
    throw FormatError(origin, "holds a number that is out of range");
  }
}

std::string CompactJson(const Json& value) { return Write(value, -1); }
std::string IndentedJson(const Json& value) { return Write(value, 2); }

Json ToJson(const Text& text) { return text ? Json(*text) : Json(); }

Json ToJson(float number) {
  // Going through the shortest text drops the digits that a direct cast to double would expose.
  const std::string shortest = fmt::to_string(number);
  double widened = 0;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), widened);
  return widened;
}

}  // namespace engine
