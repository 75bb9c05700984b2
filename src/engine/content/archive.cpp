#include "engine/content/archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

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
bool CanHold(const zip_stat_t& entry) {
  return entry.comp_method == ZIP_CM_STORE ? entry.size == entry.comp_size : entry.size <= entry.comp_size * 1032;
}

/// How the entry is encrypted, with the method that it states; null if its encryption flag is not set. For an AES entry
/// libzip gives the compression method that it reads from the entry's extra field, in place of the 99 that it states.
std::optional<std::string> Encryption(const zip_stat_t& entry) {
  switch (entry.encryption_method) {
    case ZIP_EM_NONE: return std::nullopt;
    case ZIP_EM_AES_128:
    case ZIP_EM_AES_192:
    case ZIP_EM_AES_256: return "AES, method 99";
    case ZIP_EM_TRAD_PKWARE: return fmt::format("traditional PKWARE encryption, method {}", entry.comp_method);
    default: return fmt::format("unknown encryption, method {}", entry.comp_method);
  }
}

/// Passes libzip's reads on to the source of the bytes and notes which bytes of the file they cover, so that the check
/// sees the very bytes that libzip inflates for an entry, from whichever directory it took the entry. Its archive owns
/// it and uses it under the archive's lock; the libzip source made from it frees `inner`.
struct ReadWatch {
  zip_source_t* inner = nullptr;
  ZipError error;
  std::uint64_t position = 0;
  /// The bytes read since the last Restart.
  std::uint64_t begin = 0, end = 0;

  void Restart() { begin = end = 0; }

  static zip_int64_t Call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<ReadWatch*>(state)->Pass(data, length, command);
  }

  zip_int64_t Pass(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_OPEN: position = 0; return Checked(zip_source_open(inner));
      case ZIP_SOURCE_READ: {
        const zip_int64_t count = zip_source_read(inner, data, length);
        if (count > 0) {
          begin = begin == end ? position : std::min(begin, position);
          end = std::max(end, position += static_cast<std::uint64_t>(count));
        }
        return Checked(count);
      }
      case ZIP_SOURCE_SEEK: {
        const auto* seek = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &error);
        if (!seek || Checked(zip_source_seek(inner, seek->offset, seek->whence)) < 0) return -1;
        const zip_int64_t offset = Checked(zip_source_tell(inner));
        if (offset >= 0) position = static_cast<std::uint64_t>(offset);
        return offset < 0 ? -1 : 0;
      }
      case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(position);
      case ZIP_SOURCE_CLOSE: return Checked(zip_source_close(inner));
      case ZIP_SOURCE_STAT:
        return Checked(zip_source_stat(inner, static_cast<zip_stat_t*>(data))) < 0
                   ? -1
                   : static_cast<zip_int64_t>(sizeof(zip_stat_t));
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&error, data, length);
      case ZIP_SOURCE_FREE: zip_source_free(std::exchange(inner, nullptr)); return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default: zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
  }

  /// The result, with the inner source's error taken over if it failed.
  zip_int64_t Checked(zip_int64_t result) {
    if (result < 0) {
      const zip_error_t* failure = zip_source_error(inner);
      zip_error_set(&error, zip_error_code_zip(failure), zip_error_code_system(failure));
    }
    return result;
  }
};

class ZipArchive final : public Archive {
 public:
  /// Reads `path`, or `bytes` if there is no path.
  ZipArchive(const std::string& path, std::string bytes)
      : _origin(path.empty() ? "bundle in memory" : path), _bytes(std::move(bytes)) {
    ZipError error;
    _watch.inner = path.empty() ? zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error)
                                : zip_source_file_create(path.c_str(), 0, -1, &error);
    zip_source_t* source = _watch.inner ? zip_source_function_create(ReadWatch::Call, &_watch, &error) : nullptr;
    if (source) _zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!_zip) {
      zip_source_free(source ? source : _watch.inner);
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
  /// Where each entry's bytes lie in the file, by where they begin.
  using Extents = std::map<std::uint64_t, std::pair<std::uint64_t, std::size_t>>;

  /// Refuses, before anything is inflated, encrypted entries, entries in a method other than storing or deflating and
  /// entries that state more than their bytes can inflate to. Then it inflates each entry, which checks its CRC, and
  /// refuses one that reads bytes of an entry before it: libzip checks neither, and a few hundred kilobytes would open
  /// into gigabytes.
  void ListAndCheckEntries() {
    const auto count = static_cast<std::size_t>(zip_get_num_entries(_zip.get(), 0));
    // The name ends at the first NUL of the comment.
    if (const char* comment = zip_get_archive_comment(_zip.get(), nullptr, ZIP_FL_ENC_RAW)) _name = comment;
    // libzip takes a file of no bytes for an archive without entries.
    if (count == 0 && _name.empty()) throw FormatError(_origin, "Not a zip archive");

    for (std::size_t index = 0; index < count; ++index) {
      zip_stat_t status;
      zip_stat_init(&status);
      if (zip_stat_index(_zip.get(), index, ZIP_FL_ENC_RAW, &status) != 0) {
        throw FormatError(_origin, zip_strerror(_zip.get()));
      }
      const std::string& path = _paths.emplace_back(status.name);
      _statedSizes.push_back(status.size);
      if (const auto encryption = Encryption(status)) {
        throw FormatError(_origin, fmt::format("{}: is encrypted ({})", path, *encryption));
      }
      if (status.comp_method != ZIP_CM_STORE && status.comp_method != ZIP_CM_DEFLATE) {
        throw FormatError(_origin, fmt::format("{}: compression method {} is not supported", path, status.comp_method));
      }
      if (!CanHold(status)) throw FormatError(_origin, path + ": states a size that its compressed bytes cannot hold");
    }

    Extents extents;
    for (std::size_t index = 0; index < count; ++index) {
      std::size_t& size = _sizes.emplace_back();
      Stream(index, [&](std::string_view piece) {
        size += piece.size();
        CheckApart(extents, index);
      });
      CheckApart(extents, index);
      if (_watch.begin != _watch.end) extents.emplace(_watch.begin, std::pair(_watch.end, index));
    }
  }

  /// Throws if the bytes that the entry has read so far are bytes of another.
  void CheckApart(const Extents& extents, std::size_t index) const {
    const auto after = extents.lower_bound(_watch.end);
    if (_watch.begin == _watch.end || after == extents.begin()) return;
    if (const auto& [end, other] = std::prev(after)->second; end > _watch.begin) {
      throw FormatError(_origin, _paths[other] + " and " + _paths[index] + " overlap");
    }
  }

  /// Hands the entry's content to `consume` piece by piece, and throws if it inflates past the size it states.
  template <class Consume>
  void Stream(std::size_t index, Consume consume) {
    const std::lock_guard lock(_mutex);
    _watch.Restart();
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(_zip.get(), index, 0), zip_fclose);
    if (!entry) throw FormatError(_origin, _paths[index] + ": " + zip_strerror(_zip.get()));
    std::array<char, 64 << 10> buffer;
    std::uint64_t inflated = 0;
    // A bad CRC shows only on the read past the entry's last byte.
    while (const auto count = zip_fread(entry.get(), buffer.data(), buffer.size())) {
      if (count < 0) throw FormatError(_origin, _paths[index] + ": " + zip_file_strerror(entry.get()));
      if ((inflated += static_cast<std::uint64_t>(count)) > _statedSizes[index]) {
        throw FormatError(
            _origin, fmt::format("{}: inflates past the {} bytes that it states", _paths[index], _statedSizes[index]));
      }
      consume(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
  }

  std::string _origin;
  std::string _bytes;
  std::vector<std::uint64_t> _statedSizes;
  std::vector<std::size_t> _sizes;
  std::mutex _mutex;
  ReadWatch _watch;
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
