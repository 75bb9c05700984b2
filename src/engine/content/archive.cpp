#include "engine/content/archive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/content/zip_directory.h"
#include "engine/core/file.h"
#include "engine/core/json.h"

namespace engine {
namespace {

/// A libzip error record that frees itself.
struct ZipError : zip_error_t {
  ZipError() { zip_error_init(this); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
  ~ZipError() { zip_error_fini(this); }
};

/// Whether the entry's compressed bytes can inflate to the size it states. Deflate writes at most 258 bytes for two
/// bits.
bool CanHold(const ZipDirectoryEntry& entry) {
  switch (entry.method) {
    case ZIP_CM_STORE: return entry.size == entry.compressedSize;
    case ZIP_CM_DEFLATE: return entry.size <= entry.compressedSize * 1032;
    default: return false;
  }
}

class ZipArchive final : public Archive {
 public:
  /// Reads `path`, or `bytes` if there is no path.
  ZipArchive(const std::string& path, std::string bytes)
      : _path(path), _origin(path.empty() ? "bundle in memory" : path), _bytes(std::move(bytes)) {
    ZipError error;
    zip_source_t* source = NewSource(&error);
    if (source) _zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!_zip) {
      zip_source_free(source);
      throw FormatError(_origin, zip_error_strerror(&error));
    }
    ListAndCheckEntries();
  }

  std::string Read(std::size_t index) override {
    std::string content;
    content.reserve(_sizes[index]);
    Stream(index, [&](std::string_view piece) { content += piece; });
    return content;
  }

 private:
  void ListAndCheckEntries() {
    const auto count = static_cast<std::size_t>(zip_get_num_entries(_zip.get(), 0));
    if (const char* comment = zip_get_archive_comment(_zip.get(), nullptr, ZIP_FL_ENC_RAW)) _name = comment;
    // libzip takes a file of no bytes for an archive without entries.
    if (count == 0 && _name.empty()) throw FormatError(_origin, "Not a zip archive");
    CheckExtents(count);

    for (std::size_t index = 0; index < count; ++index) {
      const char* path = zip_get_name(_zip.get(), index, ZIP_FL_ENC_RAW);
      if (!path) throw FormatError(_origin, zip_strerror(_zip.get()));
      _paths.emplace_back(path);
      std::size_t& size = _sizes.emplace_back();
      Stream(index, [&](std::string_view piece) { size += piece.size(); });
    }
  }

  zip_source_t* NewSource(zip_error_t* error) const {
    return _path.empty() ? zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, error)
                         : zip_source_file_create(_path.c_str(), 0, -1, error);
  }

  /// Refuses entries that share bytes, and entries that state more than their bytes can inflate to, before anything is
  /// inflated: libzip checks neither, and a few hundred kilobytes would open into gigabytes. The directory is read
  /// apart from libzip and must agree with what libzip read.
  void CheckExtents(std::size_t count) {
    ZipError error;
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> source(NewSource(&error), zip_source_free);
    zip_stat_t status;
    zip_stat_init(&status);
    if (!source || zip_source_stat(source.get(), &status) != 0 || zip_source_open(source.get()) != 0) {
      throw FormatError(_origin,
                        source ? zip_error_strerror(zip_source_error(source.get())) : zip_error_strerror(&error));
    }
    const ReadAt read = [&](std::uint64_t offset, std::size_t length) {
      std::string bytes(length, '\0');
      const zip_int64_t got = zip_source_seek(source.get(), static_cast<zip_int64_t>(offset), SEEK_SET) == 0
                                  ? zip_source_read(source.get(), bytes.data(), length)
                                  : -1;
      if (got < 0) throw FormatError(_origin, zip_error_strerror(zip_source_error(source.get())));
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    };
    ZipDirectory directory = ReadZipDirectory(_origin, status.size, read);

    if (directory.comment != _name || directory.entries.size() != count) {
      throw FormatError(_origin, "The central directory is ambiguous");
    }
    for (std::size_t index = 0; index < count; ++index) {
      const ZipDirectoryEntry& entry = directory.entries[index];
      zip_stat_init(&status);
      if (zip_stat_index(_zip.get(), index, ZIP_FL_ENC_RAW, &status) != 0 || entry.path != status.name ||
          entry.method != status.comp_method || entry.compressedSize != status.comp_size || entry.size != status.size) {
        throw FormatError(_origin, "The central directory is ambiguous");
      }
      if (!CanHold(entry)) {
        throw FormatError(_origin, entry.path + ": states a size that its compressed bytes cannot hold");
      }
    }
    std::stable_sort(directory.entries.begin(), directory.entries.end(),
                     [](const auto& a, const auto& b) { return a.begin < b.begin; });
    for (std::size_t index = 1; index < count; ++index) {
      const ZipDirectoryEntry &before = directory.entries[index - 1], &after = directory.entries[index];
      if (after.begin < before.end) throw FormatError(_origin, before.path + " and " + after.path + " overlap");
    }
  }

  template <class Consume>
  void Stream(std::size_t index, Consume consume) {
    const std::lock_guard lock(_mutex);
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(_zip.get(), index, 0), zip_fclose);
    if (!entry) throw FormatError(_origin, _paths[index] + ": " + zip_strerror(_zip.get()));
    std::array<char, 64 << 10> buffer;
    // A bad CRC shows only on the read past the entry's last byte.
    while (const auto count = zip_fread(entry.get(), buffer.data(), buffer.size())) {
      if (count < 0) throw FormatError(_origin, _paths[index] + ": " + zip_file_strerror(entry.get()));
      consume(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
  }

  std::string _path;
  std::string _origin;
  std::string _bytes;
  std::vector<std::size_t> _sizes;
  std::mutex _mutex;
  std::unique_ptr<zip_t, void (*)(zip_t*)> _zip{nullptr, zip_discard};
};

class FolderArchive final : public Archive {
 public:
  FolderArchive(std::string folder, std::vector<std::string> paths) {
    _name = std::move(folder);
    _paths = std::move(paths);
  }

  std::string Read(std::size_t index) override { return ReadFile(std::filesystem::path(_name) / _paths[index]); }
};

}  // namespace

std::shared_ptr<Archive> Archive::OpenZipFile(const std::string& path) {
  return std::make_shared<ZipArchive>(path, "");
}

std::shared_ptr<Archive> Archive::OpenZipInMemory(std::string bytes) {
  return std::make_shared<ZipArchive>("", std::move(bytes));
}

std::shared_ptr<Archive> Archive::OpenFolder(std::string folder, std::vector<std::string> paths) {
  return std::make_shared<FolderArchive>(std::move(folder), std::move(paths));
}

}  // namespace engine
