#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One entry of a ZIP file as its central directory states it, with where its bytes lie in the file.
struct ZipDirectoryEntry {
  std::string path;
  std::uint16_t method = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  /// From the entry's local header to the end of its compressed bytes.
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

struct ZipDirectory {
  std::string comment;
  std::vector<ZipDirectoryEntry> entries;
};

/// Gives the bytes of a file at an offset: as many as asked for, or fewer at the end of the file.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t length)>;

/// Reads the central directory of a ZIP file of `fileSize` bytes and the local header of each entry; nothing is
/// inflated. The directory is the one whose comment ends the file. Throws a FormatError that names `origin` if it is
/// malformed or reaches outside the file.
ZipDirectory ReadZipDirectory(std::string_view origin, std::uint64_t fileSize, const ReadAt& read);

}  // namespace engine
