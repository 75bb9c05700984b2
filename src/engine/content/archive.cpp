#include "engine/content/archive.h"

#include <zip.h>

#include <array>
#include <filesystem>
#include <mutex>

#include "engine/core/file.h"
#include "engine/core/json.h"

namespace engine {
namespace {

class ZipArchive final : public Archive {
 public:
  /// Reads `path`, or `bytes` if there is no path.
  ZipArchive(const std::string& path, std::string bytes)
      : _origin(path.empty() ? "bundle in memory" : path), _bytes(std::move(bytes)) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> errorOwner(&error, zip_error_fini);
    zip_source_t* source = path.empty() ? zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error)
                                        : zip_source_file_create(path.c_str(), 0, -1, &error);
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

    for (std::size_t index = 0; index < count; ++index) {
      const char* path = zip_get_name(_zip.get(), index, ZIP_FL_ENC_RAW);
      if (!path) throw FormatError(_origin, zip_strerror(_zip.get()));
      _paths.emplace_back(path);
      std::size_t& size = _sizes.emplace_back();
      Stream(index, [&](std::string_view piece) { size += piece.size(); });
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
