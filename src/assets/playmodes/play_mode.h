#pragma once

#include "assets/download/downloader_operation.h"
#include "assets/playmodes/package_operations.h"

namespace assets {

enum class EPlayMode {
  EditorSimulateMode = 0,
  OfflinePlayMode = 1,
  HostPlayMode = 2,
  SubGameHostPlayMode = 3,
  WebPlayMode = 4,
};

/// How a package gets its manifest and its files. The first three operations come back started; the batches do not,
/// and need an active manifest.
class IPlayMode {
 public:
  virtual ~IPlayMode() = default;

  /// Null until one is activated.
  virtual const std::shared_ptr<const PackageManifest>& ActiveManifest() const = 0;

  virtual std::shared_ptr<UpdatePackageVersionOperation> UpdatePackageVersionAsync(bool appendTimeTicks,
                                                                                   int timeout) = 0;
  virtual std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(std::string packageVersion,
                                                                                     bool autoSaveVersion,
                                                                                     int timeout) = 0;
  virtual std::shared_ptr<PreDownloadContentOperation> PreDownloadContentAsync(std::string packageVersion,
                                                                               int timeout) = 0;

  /// Whether a bundle of the request is only on the server. One that has no source right now is not. The request must
  /// be valid.
  virtual bool IsNeedDownloadFromRemote(const AssetInfo& assetInfo) = 0;

  virtual std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloaderByAll(BatchLimits limits) = 0;
  /// Bundles without any tag are always included.
  virtual std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloaderByTags(const Tags& tags,
                                                                                      BatchLimits limits) = 0;
  virtual std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloaderByPaths(
      const std::vector<AssetInfo>& assetInfos, BatchLimits limits) = 0;
  virtual std::shared_ptr<ResourceUnpackerOperation> CreateResourceUnpackerByAll(BatchLimits limits) = 0;
  virtual std::shared_ptr<ResourceUnpackerOperation> CreateResourceUnpackerByTags(const Tags& tags,
                                                                                  BatchLimits limits) = 0;
  virtual std::shared_ptr<ResourceImporterOperation> CreateResourceImporterByFilePaths(
      const std::vector<std::string>& filePaths, BatchLimits limits) = 0;
};

}  // namespace assets
