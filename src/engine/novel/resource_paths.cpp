#include "engine/novel/resource_paths.h"

#include <set>

namespace engine::novel {
namespace {

std::string PrefixOf(const std::string& folder) {
  return folder.empty() || folder.ends_with('/') ? folder : folder + '/';
}

}  // namespace

std::vector<std::string> ResourcePathsAtFolder(const std::vector<std::string>& paths, const std::string& folder) {
  const std::string prefix = PrefixOf(folder);
  std::vector<std::string> found;
  for (const std::string& path : paths) {
    if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) found.push_back(path);
  }
  return found;
}

std::vector<std::string> FolderPathsAtFolder(const std::vector<std::string>& paths, const std::string& folder) {
  const std::string prefix = PrefixOf(folder);
  std::set<std::string> found;
  for (const std::string& path : paths) {
    const std::size_t slash = path.find('/', prefix.size());
    if (path.starts_with(prefix) && slash != std::string::npos) found.insert(path.substr(0, slash));
  }
  return {found.begin(), found.end()};
}

}  // namespace engine::novel
