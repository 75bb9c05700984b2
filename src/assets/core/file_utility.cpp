#include "assets/core/file_utility.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/file.h"
#include "engine/core/text.h"

namespace assets {

using namespace std::string_view_literals;

bool FileUtility::Exists(const std::string& filePath) { return GetFileSize(filePath).has_value(); }

std::string FileUtility::ReadAllText(const std::string& path) {
  return std::string(engine::WithoutByteOrderMark(ReadAllBytes(path).value_or("")));
}

std::optional<std::string> FileUtility::ReadAllBytes(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  return engine::ReadFile(path);
}

void FileUtility::WriteAllText(const std::string& path, std::string_view text) { engine::ReplaceFile(path, text); }

void FileUtility::CreateFileDirectory(const std::string& filePath) { engine::CreateFolderOf(filePath); }

void FileUtility::CreateDirectory(const std::string& path) { std::filesystem::create_directories(path); }

std::optional<std::int64_t> FileUtility::GetFileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status.st_size;
}

void FileUtility::TryDelete(const std::string& filePath) { ::unlink(filePath.c_str()); }

std::string_view PathUtility::GetExtension(std::string_view path) {
  const std::size_t last = path.find_last_of("./");
  return last != std::string_view::npos && path[last] == '.' ? path.substr(last) : ""sv;
}

bool PathUtility::HasSeparatorOrNul(std::string_view name) {
  return name.find_first_of("/\\\0"sv) != std::string_view::npos;
}

}  // namespace assets
