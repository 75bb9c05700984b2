#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// An open file. Everything here reports failure by throwing a std::system_error that names the path.
class File {
 public:
  /// `Create` makes a new file and fails if there is one. `Read` opens a folder too, to take its lock.
  enum class Mode { Read, Truncate, Append, Create };

  /// The writing modes create the file, but not its folder.
  File(std::string path, Mode mode);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  std::int64_t Size() const;
  /// Reads up to a bufferful and returns what was read: nothing at the end of the file.
  std::string_view Read(std::span<char> buffer);
  void Write(std::string_view bytes);
  /// Returns once the content would survive a power failure.
  void Sync();
  /// Takes the file's lock, which one open file holds at a time, in any process. False if another holds it, or a share
  /// of it. It is let go when this File is destroyed or its process ends, however it ends; programs that the process
  /// starts do not hold it. Reads and writes are not locked out. NFS grants it only to a file open for writing.
  bool TryLock();
  /// Takes a share of the file's lock, which any number of open files hold at once, as TryLock takes the lock. False if
  /// another holds the lock. NFS grants it only to a file open for reading.
  bool TryLockShared();

 private:
  bool TryLock(int operation);
  [[noreturn]] void Fail(std::string_view action) const;

  std::string _path;
  int _descriptor;
};

std::string ReadFile(const std::string& path);

/// Replaces a file atomically, creating its folder: after a crash or an error it is the old file or the new, whole. A
/// reader sees one or the other, never a part; of writers in other threads or processes, the last one wins. A writer
/// killed as it writes leaves a draft beside the file, which a later write removes once that writer has ended.
void ReplaceFile(const std::string& path, std::string_view bytes);

void CreateFolderOf(const std::string& filePath);

}  // namespace engine
