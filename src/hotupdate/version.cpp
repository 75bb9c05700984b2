#include "hotupdate/version.h"

#include <algorithm>
#include <vector>

#include "engine/core/json.h"

namespace hotupdate {
namespace {

std::vector<std::string> SplitAtDots(std::string_view text) {
  std::vector<std::string> parts(1);
  for (const char c : text) c == '.' ? void(parts.emplace_back()) : parts.back().push_back(c);
  return parts;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// Orders numbers of any length.
std::pair<std::size_t, std::string_view> Magnitude(std::string_view digits) {
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  return {digits.size(), digits};
}

}  // namespace

std::optional<Version> Version::Parse(std::string_view text) {
  const auto parts = SplitAtDots(text);
  if (parts.size() != 3 || !std::ranges::all_of(parts, IsNumber)) return std::nullopt;
  return Version{parts[0], parts[1], parts[2]};
}

Version Version::OfApplication(std::string_view versionCode) {
  const auto parts = SplitAtDots(versionCode);
  if (parts.size() < 3 || !IsNumber(parts[2])) {
    throw engine::FormatError("ChannelConfig", "\"versionCode\" must be three numbers separated by dots");
  }
  return Version{parts[0], parts[1], parts[2]};
}

bool Version::HasLowerPatchThan(const Version& other) const {
  return Magnitude(patchPart) < Magnitude(other.patchPart);
}

}  // namespace hotupdate
