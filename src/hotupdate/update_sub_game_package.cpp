#include "hotupdate/update_sub_game_package.h"

#include "engine/application/preferences.h"
#include "hotupdate/game_hot_update.h"
#include "hotupdate/package_initialization.h"
#include "hotupdate/store_page.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/reporting/hx_data_reporter.h"

namespace hotupdate {

using engine::Application;
using sdk::HXSdk;
using Event = sdk::HXDataReporterEvent;
using Reporter = sdk::HXDataReporter;

void UpdateSubGamePackage::Init(Config channelConfig, bool useAB, assets::EPlayMode playMode,
                                const std::vector<std::any>& param) {
  UIHotUpdate* const* dialog = param.empty() ? nullptr : std::any_cast<UIHotUpdate*>(&param.front());
  _uiHotUpdate = dialog ? *dialog : nullptr;
  UpdateGamePackage::Init(std::move(channelConfig), useAB, playMode, param);
}

void UpdateSubGamePackage::Start() {
  if (!UsesServer(_useAB, _playMode)) HXSdk::ResVersion = _channelConfig->versionCode;
  UpdateGamePackage::Start();
}

void UpdateSubGamePackage::CreateResDownloader() {
  Reporter::SendStart(Event::InitializationOperation);
  UpdateGamePackage::CreateResDownloader();
}

void UpdateSubGamePackage::InitResult(const assets::InitializationOperation& initOperation) {
  Reporter::SendOutcome(Event::InitializationOperation, initOperation.HasSucceeded(), initOperation.Error());
  if (!initOperation.HasSucceeded()) _uiHotUpdate->ShowConnectTip(Application::Quit);
  UpdateGamePackage::InitResult(initOperation);
}

void UpdateSubGamePackage::RequestVersion() {
  Reporter::SendStart(Event::RequestVersionInfo);
  UpdateGamePackage::RequestVersion();
}

void UpdateSubGamePackage::CheckUpdateResult(VersionCheckResult result, const std::string& info) {
  switch (result) {
    case VersionCheckResult::CheckFailed:
      Reporter::SendFailure(Event::RequestVersionInfo, info);
      _uiHotUpdate->ShowConnectTip(Application::Quit);
      break;
    case VersionCheckResult::CheckSuccess: Reporter::SendSuccess(Event::RequestVersionInfo); break;
    case VersionCheckResult::UpdateUnnecessary: HXSdk::ResVersion = versionChecker->cacheVersion(); break;
    case VersionCheckResult::UpdateMain: _uiHotUpdate->ShowDownloadTip(GotoDownLoadApp); break;
    case VersionCheckResult::HotUpdate: break;
  }
  UpdateGamePackage::CheckUpdateResult(result, info);
}

void UpdateSubGamePackage::UpdatePackageManifestResult(bool succeed, const std::string& info) {
  Reporter::SendOutcome(Event::CheckUpdate, succeed, info);
  UpdateGamePackage::UpdatePackageManifestResult(succeed, info);
}

void UpdateSubGamePackage::OnDownloadProgressUpdateFunction(int totalCount, int curCount, std::int64_t totalSize,
                                                            std::int64_t curSize) {
  _uiHotUpdate->UpdateProgress(curSize, totalSize);
  UpdateGamePackage::OnDownloadProgressUpdateFunction(totalCount, curCount, totalSize, curSize);
}

void UpdateSubGamePackage::OnDownloadOverFunction(bool succeed) {
  _uiHotUpdate->DownloadOver(succeed);
  UpdateGamePackage::OnDownloadOverFunction(succeed);
}

void UpdateSubGamePackage::OnDownLoadFinish(bool succeed, const std::string& info) {
  // Recorded before the report: a version that cannot be recorded fails the update, and Suc is never sent.
  if (succeed) {
    engine::Preferences::SetString("versionCode" + packageName, newVersion);
    HXSdk::ResVersion = newVersion;
  }
  GameHotUpdate::ReportFinish(succeed, info);
  // The coordinator hears of the finish even if the finish callback throws: it has been reported, and the fault that
  // follows must not report another.
  const auto tellCoordinator = [succeed] { GameHotUpdate::Instance().UpdateGameFinish(succeed); };
  try {
    UpdateGamePackage::OnDownLoadFinish(succeed, info);
  } catch (...) {
    tellCoordinator();
    throw;
  }
  tellCoordinator();
}

}  // namespace hotupdate
