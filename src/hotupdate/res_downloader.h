#pragma once

#include "assets/package/resource_package.h"
#include "engine/scene/component.h"

namespace hotupdate {

/// Takes one package through initialisation, manifest update and download, and turns each step into one callback. Its
/// owner starts each step. Destroying it cancels the download, and no result is reported after that.
class ResDownloader : public engine::Component {
 public:
  using Batch = assets::DownloaderOperation;
  using Result = std::function<void(bool success, const std::string& error)>;

  static constexpr int DownloadingMaxNumber = 10;
  static constexpr int FailedTryAgain = 3;
  static constexpr int TimeOut = 30;

  /// With an operation, OnInitResult gets it once it is done, whatever its outcome.
  void Init(std::shared_ptr<assets::ResourcePackage> resourcePackage,
            std::shared_ptr<assets::InitializationOperation> initOperation = nullptr);
  void StartUpdatePackageManifestAsync(std::string versionCode);
  /// The version that is being installed. It is stored in the preferences once the download has succeeded.
  const std::string& NewVersion() const { return _newVersion; }

  /// These replace an earlier downloader without cancelling it, and hand it the batch callbacks as they are now.
  void CreateResourceDownloader();
  void CreateResourceDownloader(const assets::Tags& tags);

  // Without a downloader, the following log an error.

  std::int64_t TotalBytes() const;
  /// With nothing to download, OnDownloadResult runs before this returns.
  void StartDownload() { StartRoutine(Download()); }
  void PauseDownload();
  void ResumeDownload();
  void CancelDownload();

  bool IsDownloading() const;

  std::string packageName;
  bool IsPause = false;

  std::function<void(const assets::InitializationOperation&)> OnInitResult;
  Result OnUpdatePackageManifestResult;
  Result OnDownloadResult;
  Batch::OnDownloadError OnDownloadErrorCallback;
  Batch::OnDownloadProgress OnDownloadProgressCallback;
  Batch::OnDownloadOver OnDownloadOverCallback;
  Batch::OnStartDownloadFile OnStartDownloadFileCallback;
  /// An error has escaped a step or one of the callbacks above, so that its result may never come. It gets the error's
  /// text, which nothing has logged: while it is set, reporting the error is its task.
  std::function<void(const std::string& error)> OnFault;

 protected:
  void OnDestroy() override;
  void OnError(const std::exception& error) override { engine::Notify(OnFault, std::string(error.what())); }
  bool LogsItsErrors() const override { return OnFault != nullptr; }

 private:
  static constexpr int kManifestTimeOut = 60;

  engine::Routine<> AwaitInitialization(std::shared_ptr<assets::InitializationOperation> operation);
  engine::Routine<> UpdateManifest();
  engine::Routine<> Download();
  void Adopt(std::shared_ptr<Batch> downloader);
  bool CheckDownloader() const;
  assets::ResourcePackage& Package() const;

  std::shared_ptr<assets::ResourcePackage> _package;
  std::shared_ptr<Batch> _downloader;
  std::string _newVersion;
};

}  // namespace hotupdate
