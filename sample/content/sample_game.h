#pragma once

#include "content/content_server.h"

// The sample game as content: its package, its place on a server, and the application that fetches it.

namespace sample {

inline constexpr const char* kApplicationVersion = "1.0.0";
/// Where that application looks for its version files and its package.
inline constexpr const char* kServerFolder = "/android/sample/1.0.0";

/// Four bundles, in this order: the metadata, the code of the four modules (encrypted), the scenes, the art.
PackageSource GamePackage(const std::string& version, const SigningKey& key);

/// Puts the package, the version files and the key information on the server.
PackedPackage Publish(ContentServer& server, const PackageSource& package, const std::string& folder = kServerFolder);
/// The same, for the package as it was packed already.
void Publish(ContentServer& server, const PackageSource& package, const PackedPackage& packed,
             const std::string& folder = kServerFolder);

/// Who an application is, in its app.json. The launcher keeps the data of each identifier apart.
struct Identity {
  std::string identifier = "com.example.puzzle";
  std::string buildId = "sample build";
};

/// The files of an application folder. `extraConfig` is a JSON object of more members for its "ChannelConfig".
Files ApplicationFiles(const std::string& serverUrl, const SigningKey& key, const std::string& extraConfig = "{}",
                       const Identity& identity = {});

/// The stand-in for the host SDK.
std::string HostJar();

}  // namespace sample
