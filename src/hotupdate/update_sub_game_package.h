#pragma once

#include "hotupdate/ui_hot_update.h"
#include "hotupdate/update_game_package.h"

namespace hotupdate {

/// The pipeline as the launcher runs it: with analytics for each phase, the dialog's tips and progress, and a record of
/// the installed version. It reports its finish to GameHotUpdate.
class UpdateSubGamePackage : public UpdateGamePackage {
 public:
  /// The first element of `param` is the dialog, as a UIHotUpdate*.
  void Init(Config channelConfig, bool useAB, assets::EPlayMode playMode, const std::vector<std::any>& param) override;
  void Start() override;

 protected:
  void CreateResDownloader() override;
  void InitResult(const assets::InitializationOperation& initOperation) override;
  void RequestVersion() override;
  void CheckUpdateResult(VersionCheckResult result, const std::string& info) override;
  void UpdatePackageManifestResult(bool succeed, const std::string& info) override;
  void OnDownloadProgressUpdateFunction(int totalCount, int curCount, std::int64_t totalSize,
                                        std::int64_t curSize) override;
  void OnDownloadOverFunction(bool succeed) override;
  void OnDownLoadFinish(bool succeed, const std::string& info) override;

 private:
  engine::Ref<UIHotUpdate> _uiHotUpdate;
};

}  // namespace hotupdate
