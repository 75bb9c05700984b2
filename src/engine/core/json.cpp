#include "engine/core/json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

/// Copying and writing a value recurse, so the depth of what we accept has to be bounded.
constexpr int kMaxDepth = 256;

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
    throw FormatError(origin, fmt::format("not valid JSON (at byte {})", error.byte));
  } catch (const Json::exception&) {
    throw FormatError(origin, "holds a number that is out of range");
  }
}

std::optional<Json> TryParseJsonAt(std::string_view text, std::size_t from, std::size_t& end) {
  end = from + 1;
  if (from >= text.size() || (text[from] != '{' && text[from] != '[' && text[from] != '"')) return std::nullopt;
  std::string open;  // the brackets that are not closed yet
  bool inString = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    end = i;
    if (inString) {
      if (c == '\\') ++i;
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (std::ssize(open) == kMaxDepth) return std::nullopt;
      open += c;
    } else if (c == '}' || c == ']') {
      if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return std::nullopt;
      open.pop_back();
    } else if (std::string_view(" \t\r\n,:-+.0123456789eEtrufalsn").find(c) == std::string_view::npos) {
      // None of JSON's words: "[E42]" or "[see below]" is told at once, with no parse.
      return std::nullopt;
    }
    if (!inString && open.empty()) {
      end = i + 1;
      Json value = Json::parse(text.substr(from, end - from), nullptr, false);
      if (value.is_discarded()) return std::nullopt;
      return value;
    }
  }
  end = text.size();
  return std::nullopt;
}

std::string CompactJson(const Json& value) { return Write(value, -1); }
std::string IndentedJson(const Json& value) { return Write(value, 2); }

Json ToJson(const Text& text) { return text ? Json(*text) : Json(); }

Json ToJson(float number) {
  const std::string shortest = fmt::to_string(number);
  double widened = 0;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), widened);
  return widened;
}

}  // namespace engine
