#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace assets {

/// Unless it says otherwise, each of these throws a std::system_error that names the path.
class FileUtility {
 public:
  /// Never throws.
  static bool Exists(const std::string& filePath);
  /// Empty for a missing file. A byte-order mark is dropped.
  static std::string ReadAllText(const std::string& path);
  static std::optional<std::string> ReadAllBytes(const std::string& path);
  /// Creates the folder and replaces the file atomically.
  static void WriteAllText(const std::string& path, std::string_view text);
  static void CreateFileDirectory(const std::string& filePath);
  static void CreateDirectory(const std::string& path);
  /// None for a missing file. Never throws.
  static std::optional<std::int64_t> GetFileSize(const std::string& path);
  /// Does what it can and never throws: for files that the next attempt would replace anyway.
  static void TryDelete(const std::string& filePath);
};

/// Paths as texts: nothing is normalised or looked up.
class PathUtility {
 public:
  template <class... Parts>
  static std::string Combine(std::string_view first, const Parts&... rest) {
    std::string path(first);
    (path.append("/").append(rest), ...);
    return path;
  }

  /// From the last dot after the last slash, dot included; empty if there is none.
  static std::string_view GetExtension(std::string_view path);
  static std::string_view GetFileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }
  static bool HasSeparatorOrNul(std::string_view name);
};

class StringUtility {
 public:
  /// Fills the places {0}, {1} and so on of a format that is known only at run time.
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    if (format.empty()) throw std::invalid_argument("The format is empty");
    return fmt::vformat(format, fmt::make_format_args(args...));
  }
};

}  // namespace assets
