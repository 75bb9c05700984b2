#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hotupdate {

/// A version as it was written. Its parts stay texts, so "04" is another patch than "4", though no lower one.
struct Version {
  /// Exactly three decimal numbers with dots between them.
  static std::optional<Version> Parse(std::string_view text);
  /// The application's own version is held to less: at least three parts, of which the third is a number.
  /// Throws a FormatError otherwise.
  static Version OfApplication(std::string_view versionCode);

  /// Resources fit an application of the same major and minor version.
  bool IsSameBuildAs(const Version& other) const {
    return majorPart == other.majorPart && minorPart == other.minorPart;
  }
  bool HasLowerPatchThan(const Version& other) const;

  std::string majorPart, minorPart, patchPart;
};

}  // namespace hotupdate
