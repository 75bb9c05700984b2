/*
 * Reads a package's version, hash and manifest from its sandbox, and throws when a needed file is
 * missing or a text is empty. Loading a manifest first queries the hash file, then compares it
 * with the manifest's MD5, and only then deserializes. A failure at any of these steps removes
 * both files, so the next attempt does not meet them again.
 */
#include "assets/cache/cache_manifest_operations.h"

#include "assets/core/file_utility.h"
#include "assets/core/hash_utility.h"
#include "assets/core/vek_asset_settings.h"
#include "assets/core/vek_logger.h"

namespace assets {

void PackageVersionOperation::AcceptVersion(std::string text, const std::string& errorIfEmpty) {
  if (text.empty()) throw OperationError(errorIfEmpty);
  // The version becomes part of file names, so it is checked before it is stored; if this throws,
  // _packageVersion is unchanged.
  VekAssetSettingsData::CheckPackageVersion(text);
  _packageVersion = std::move(text);
}

Routine<> QueryCachePackageVersionOperation::Run() {
  const std::string path = _persistent->GetSandboxPackageVersionFilePath();
  if (!FileUtility::Exists(path)) throw OperationError("Cache package version file not found : " + path);
  AcceptVersion(FileUtility::ReadAllText(path), "Cache package version file content is empty !");
  co_return;
}

Routine<> QueryCachePackageHashOperation::Run() {
  const std::string path = _persistent->GetSandboxPackageHashFilePath(_packageVersion);
  if (!FileUtility::Exists(path)) throw OperationError("Cache package hash file not found : " + path);
  _packageHash = FileUtility::ReadAllText(path);
  if (_packageHash.empty()) throw OperationError("Cache package hash file content is empty !");
  co_return;
}

Routine<> LoadCacheManifestOperation::Run() {
  const std::string manifestPath = _persistent->GetSandboxPackageManifestFilePath(_packageVersion);
  try {
    co_await VerifyAndLoad(manifestPath);
  } catch (const std::exception& error) {
    // The failure may just mean that there is no manifest, which deserves no warning about a
    // removed file.
    if (FileUtility::Exists(manifestPath)) {
      VekLogger::Warning(std::string("Failed to load cache manifest file : ") + error.what());
      VekLogger::Warning("Invalid cache manifest file have been removed : " + manifestPath);
      FileUtility::TryDelete(manifestPath);
    }
    // The hash file goes even when the manifest was absent, as it is of no use alone.
    FileUtility::TryDelete(_persistent->GetSandboxPackageHashFilePath(_packageVersion));
    // Passes on the original error, so the operation still fails after the cleanup.
    throw;
  }
}

// The path is taken by value so that the coroutine owns it across its suspensions.
Routine<> LoadCacheManifestOperation::VerifyAndLoad(std::string manifestPath) {
  const auto query = co_await Require(Start<QueryCachePackageHashOperation>(_persistent, _packageVersion));
  if (!FileUtility::Exists(manifestPath)) throw OperationError("Not found cache manifest file : " + manifestPath);
  if (HashUtility::FileMD5Safely(manifestPath) != query->PackageHash()) {
    throw OperationError("Failed to verify cache manifest file hash !");
  }
  co_await Deserialize(engine::ReadFile(manifestPath));
}

}  // namespace assets
