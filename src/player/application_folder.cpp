#include "player/application_folder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "engine/application/application.h"
#include "engine/code/code_runtime.h"
#include "engine/content/resources.h"
#include "engine/core/fields.h"
#include "engine/core/file.h"

namespace player {
namespace {

using namespace engine;
using std::filesystem::path;

path UserDataHome() {
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) return home;
  if (const char* home = std::getenv("HOME"); home && *home) return path(home) / ".local/share";
  throw std::runtime_error("Neither XDG_DATA_HOME nor HOME is set: name a data directory with --data");
}

/// Throws unless the data directory is one or can be made where it is named. A link to a folder that is not there, as
/// on a drive that is not mounted, cannot: making its target would put the data on the drive beneath.
void CheckDataDirectory(path directory) {
  if (!directory.has_filename()) directory = directory.parent_path();
  if (std::filesystem::exists(directory)) {
    if (!std::filesystem::is_directory(directory)) {
      throw std::runtime_error("The data directory " + directory.string() + " is not a directory");
    }
    return;
  }
  std::error_code error;
  for (path step = directory; step != step.parent_path(); step = step.parent_path()) {
    const auto status = std::filesystem::symlink_status(step, error);
    if (error || !std::filesystem::exists(status)) continue;
    if (!std::filesystem::is_symlink(status) || std::filesystem::exists(step, error)) return;
    const std::string target = std::filesystem::read_symlink(step, error).string();
    throw std::runtime_error(
        step == directory
            ? fmt::format("The data directory {} is a link to {}, which is not there", directory.string(), target)
            : fmt::format("The data directory {} lies under {}, a link to {}, which is not there", directory.string(),
                          step.string(), target));
  }
}

}  // namespace

void InstallApplication(const std::string& folder, const std::string& dataFolder) {
  if (folder.empty()) throw std::runtime_error("--app names no folder");
  const path root = std::filesystem::absolute(folder);
  const Fields fields = Fields::Parse(ReadFile(root / "app.json"), root / "app.json");
  Application& application = Application::Current();

  application.identifier = fields.Require("identifier");
  if (application.identifier.starts_with('.') || application.identifier.find('/') != std::string::npos) {
    fields.Reject("identifier", "a name such as com.example.puzzle");
  }
  if (!fields.Has("buildId")) fields.Reject("buildId", "given");
  fields.Read("buildId", application.buildId);

  const path keyFile = root / fields.Require("codeSigningKey");
  application.codeSigningKey = ReadFile(keyFile);
  if (!CodeRuntime::IsSigningKey(application.codeSigningKey)) {
    throw FormatError(keyFile.string(), "not a PEM file of an Ed25519 public key");
  }

  fields.Read("javaClassPath", application.javaClassPath);
  for (std::string& entry : application.javaClassPath) entry = root / entry;
  application.filesDirectory = root / "files";
  application.dataDirectory =
      std::filesystem::absolute(dataFolder.empty() ? UserDataHome() / application.identifier : path(dataFolder));
  // The launcher makes a missing one as it starts.
  CheckDataDirectory(application.dataDirectory);
  application.resourcesDirectory = root / "resources";
  Resources::AddFolder(application.resourcesDirectory);
}

}  // namespace player
