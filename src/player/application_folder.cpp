#include "player/application_folder.h"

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
  // A missing one is made when it is first written to; a file in its place would fail every write of the launch.
  if (std::filesystem::exists(application.dataDirectory) && !std::filesystem::is_directory(application.dataDirectory)) {
    throw std::runtime_error("The data directory " + application.dataDirectory + " is not a directory");
  }
  Resources::AddFolder(root / "resources");
}

}  // namespace player
