#include "engine/core/file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace engine {
namespace {

int OpenFlags(File::Mode mode) {
  if (mode == File::Mode::Read) return O_RDONLY;
  if (mode == File::Mode::Create) return O_WRONLY | O_CREAT | O_EXCL;
  return O_WRONLY | O_CREAT | (mode == File::Mode::Append ? O_APPEND : O_TRUNC);
}

/// A name beside the file that no other writer, in this process or another, picks.
std::string DraftPathOf(const std::string& path) {
  std::random_device random;
  return fmt::format("{}.{:08x}{:08x}.new", path, static_cast<unsigned>(::getpid()), random());
}

/// Takes the file's lock; false where another holds it or the file system keeps no locks.
bool TakeLock(File& file) noexcept {
  try {
    return file.TryLock();
  } catch (const std::system_error&) {
    return false;
  }
}

/// Whether the writer of a draft has let go of its lock, which it holds until it has renamed the draft. False for a
/// draft that cannot be opened or locked. A share of the lock is refused while the writer holds it, and is what a file
/// open for reading may take on NFS too.
bool IsAbandoned(const std::filesystem::path& draft) {
  try {
    return File(draft, File::Mode::Read).TryLockShared();
  } catch (const std::system_error&) {
    return false;
  }
}

/// Removes the drafts of `path` that writers which were killed as they wrote have left. A writer holds its draft's lock
/// until it has renamed it, and the system lets go of the lock when the writer dies, however it dies and whichever pid
/// namespace it ran in; so a writer that pauses between its draft and its rename, stopped or asleep, finds its draft
/// however long it pauses. A draft has no lock yet for the moment after it is made: one is left for its first minute.
/// A draft that cannot be opened or locked here is left too.
void RemoveStaleDraftsOf(const std::filesystem::path& path) {
  constexpr std::size_t kDraftNameSize = 1 + 16 + 4;
  const std::string name = path.filename().string();
  const auto staleBefore = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  std::error_code error;
  // The file is in place already: an error here leaves a draft, and fails nothing.
  for (auto it = std::filesystem::directory_iterator(path.parent_path(), error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string other = entry.path().filename().string();
    const std::string_view tail = std::string_view(other).substr(std::min(name.size(), other.size()));
    const bool isDraft = other.starts_with(name) && tail.size() == kDraftNameSize && tail.starts_with('.') &&
                         tail.ends_with(".new") &&
                         tail.substr(1, 16).find_first_not_of("0123456789abcdef") == std::string_view::npos;
    std::error_code gone;
    // A pipe or a device under a draft's name would hold the open that tries its lock.
    if (!isDraft || !entry.is_regular_file(gone) || entry.last_write_time(gone) >= staleBefore || gone) continue;
    if (IsAbandoned(entry.path())) std::filesystem::remove(entry.path(), gone);
  }
}

}  // namespace

File::File(std::string path, Mode mode)
    : _path(std::move(path)), _descriptor(::open(_path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666)) {
  if (_descriptor < 0) Fail("open");
}

File::~File() { ::close(_descriptor); }

std::int64_t File::Size() const {
  struct stat status {};
  if (::fstat(_descriptor, &status) != 0) Fail("examine");
  return status.st_size;
}

std::string_view File::Read(std::span<char> buffer) {
  const auto count = TEMP_FAILURE_RETRY(::read(_descriptor, buffer.data(), buffer.size()));
  if (count < 0) Fail("read");
  return {buffer.data(), static_cast<std::size_t>(count)};
}

void File::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count = TEMP_FAILURE_RETRY(::write(_descriptor, bytes.data(), bytes.size()));
    if (count < 0) Fail("write");
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void File::Sync() {
  if (::fsync(_descriptor) != 0) Fail("write");
}

bool File::TryLock() { return TryLock(LOCK_EX); }

bool File::TryLockShared() { return TryLock(LOCK_SH); }

bool File::TryLock(int operation) {
  if (::flock(_descriptor, operation | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) Fail("lock");
  return false;
}

void File::Fail(std::string_view action) const {
  const int error = errno;
  throw std::system_error(error, std::generic_category(), fmt::format("Cannot {} {}", action, _path));
}

std::string ReadFile(const std::string& path) {
  File file(path, File::Mode::Read);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const std::size_t count = file.Read(std::span(bytes).subspan(filled)).size();
    if (count == 0) break;
    filled += count;
  }
  bytes.resize(filled);
  return bytes;
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
  CreateFolderOf(path);
  const std::string draftPath = DraftPathOf(path);
  // Open for writing, as NFS wants it for the lock. A file system that keeps no locks still takes the write, and keeps
  // the drafts that killed writers leave.
  File draft(draftPath, File::Mode::Create);
  TakeLock(draft);
  try {
    draft.Write(bytes);
    draft.Sync();
    std::filesystem::rename(draftPath, path);
  } catch (const std::system_error&) {
    ::unlink(draftPath.c_str());
    throw;
  }
  std::error_code error;
  if (const auto absolute = std::filesystem::absolute(path, error); !error) RemoveStaleDraftsOf(absolute);
}

void CreateFolderOf(const std::string& filePath) {
  const auto folder = std::filesystem::path(filePath).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
}

}  // namespace engine
