#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class MetadataResult { Ok = 0, MalformedImage, UnknownModule, VersionMismatch };
std::string_view ToString(MetadataResult result);

/// Brings downloaded code into the process. Main thread only.
class CodeRuntime {
 public:
  /// The one module that ships with the application, and the version of what it offers to downloaded code.
  static constexpr std::string_view kModuleName = "launcher";
  static constexpr int kInterfaceVersion = 1;

  /// Takes a metadata image, which says what the game logic was built against, and answers whether that is here.
  static MetadataResult RegisterMetadata(std::string_view image);

  /// Loads a shared object that is followed by its Ed25519 signature. None of it runs unless the signature is that of
  /// the application's key; then its static initialisers do, and later images may use its symbols. It stays for the
  /// life of the process. Throws, naming the image, if it is refused or cannot be loaded.
  static void LoadAssembly(const std::string& name, std::string_view image);

  /// Whether a PEM text is a key that images can be checked against.
  static bool IsSigningKey(std::string_view pem);
};

}  // namespace engine
