#pragma once

#include <any>

#include "common/channel_config.h"
#include "hotupdate/res_downloader.h"
#include "hotupdate/version_checker.h"

namespace hotupdate {

using Config = std::shared_ptr<const common::ChannelConfig>;

/// The pipeline that brings one package up to date: initialisation, the server's version, the comparison, the
/// manifest, the download. Every step can be overridden. Its owner, who holds it by shared_ptr, calls Init and Start,
/// and creates and starts the download when the manifest callback says so.
///
/// It does not finish when the version request fails or a new application is required: the player's answer to that
/// ends the process.
class UpdateGamePackage : public std::enable_shared_from_this<UpdateGamePackage> {
 public:
  virtual ~UpdateGamePackage() = default;

  /// Finds or creates the package named `packageName`. `param` is for subclasses.
  virtual void Init(Config channelConfig, bool useAB, assets::EPlayMode playMode, const std::vector<std::any>& param);
  virtual void Start() { CreateResDownloader(); }
  /// Stops the pipeline wherever it is, and cancels its download. The package stays.
  void Destroy();

  bool isDone() const { return _isDone; }
  bool isSuccess() const { return _isSuccess; }
  bool manifestSucceed() const { return _manifestSucceed; }
  /// In bytes, as last reported.
  std::int64_t curSize() const { return _curSize; }
  std::int64_t totalSize() const { return _totalSize; }

  std::string packageName;
  /// The version that this run installs or confirms.
  std::string newVersion;
  std::unique_ptr<VersionChecker> versionChecker;
  engine::Ref<ResDownloader> resDownloader;

  // Each of these is called after the pipeline's own reaction.
  std::function<void(const assets::InitializationOperation&)> OnInitCallback;
  std::function<void(VersionCheckResult)> OnCheckUpdateCallback;
  ResDownloader::Result OnUpdatePackageManifestCallback;
  ResDownloader::Batch::OnStartDownloadFile OnStartDownloadFileCallback;
  ResDownloader::Batch::OnDownloadProgress OnDownloadProgressCallback;
  ResDownloader::Batch::OnDownloadError OnDownloadErrorCallback;
  ResDownloader::Batch::OnDownloadOver OnDownloadOverCallback;
  ResDownloader::Result OnDownloadFinishCallback;
  /// An error has escaped one of the steps, and the pipeline has stopped as failed. It gets the error's text; nothing
  /// else has reported it, not even in the log. Without it, the pipeline logs the error.
  std::function<void(const std::string& error)> OnFaultCallback;

 protected:
  virtual void CreateResDownloader();
  virtual std::shared_ptr<assets::InitializationOperation> InitializationOperation(bool useAB,
                                                                                   assets::EPlayMode playMode);
  virtual std::string GetHostServerURL();
  virtual void InitResult(const assets::InitializationOperation& initOperation);
  virtual void RequestVersion();
  virtual void CheckUpdateResult(VersionCheckResult result, const std::string& info);
  virtual void UpdatePackageManifestResult(bool succeed, const std::string& info);
  virtual void OnStartDownloadFileFunction(const std::string& bundleName, std::int64_t totalSize);
  virtual void OnDownloadProgressUpdateFunction(int totalCount, int curCount, std::int64_t totalSize,
                                                std::int64_t curSize);
  virtual void OnDownloadErrorFunction(const std::string& bundleName, const std::string& errorInfo);
  virtual void OnDownloadOverFunction(bool succeed);
  virtual void OnDownLoadFinish(bool succeed, const std::string& info);

  std::shared_ptr<assets::ResourcePackage> _resourcePackage;
  Config _channelConfig;
  bool _useAB = false;
  assets::EPlayMode _playMode = assets::EPlayMode::EditorSimulateMode;

 private:
  template <class Method>
  auto Step(Method method);
  void OnFault(const std::string& error);

  bool _isDone = false;
  bool _isSuccess = false;
  bool _manifestSucceed = false;
  std::int64_t _curSize = 0;
  std::int64_t _totalSize = 0;
};

}  // namespace hotupdate
