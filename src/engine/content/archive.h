#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A named list of files: what a bundle is read from. Any thread may use one. Every failure throws, naming the archive.
class Archive {
 public:
  /// Opening a ZIP archive checks every entry's CRC, so that damage shows at once and not at some later asset. An
  /// encrypted entry is refused: a bundle is encrypted as a whole file, by its loader, and never entry by entry.
  static std::shared_ptr<Archive> OpenZipFile(const std::string& path);
  static std::shared_ptr<Archive> OpenZipInMemory(std::string bytes);
  /// Loose files, as the editor has them.
  static std::shared_ptr<Archive> OpenFolder(std::string folder, std::vector<std::string> paths);

  virtual ~Archive() = default;

  const std::string& Name() const { return _name; }
  const std::vector<std::string>& Paths() const { return _paths; }
  /// The content of Paths()[index].
  virtual std::string Read(std::size_t index) = 0;

 protected:
  std::string _name;
  std::vector<std::string> _paths;
};

}  // namespace engine
