#pragma once

#include <string>
#include <vector>

// The visual-novel engine's rules for its slash-separated paths. The empty folder is the top.

namespace engine::novel {

/// The paths that lie directly in the folder.
std::vector<std::string> ResourcePathsAtFolder(const std::vector<std::string>& paths, const std::string& folder);

/// The folders directly in the folder that the paths lead through, each once.
std::vector<std::string> FolderPathsAtFolder(const std::vector<std::string>& paths, const std::string& folder);

}  // namespace engine::novel
