/*
 * Carries the launcher's update through as a chain of routines: fetch the version, initialise the
 * package, compare versions, update the manifest, download, install. Each step starts the next
 * only on success; other ends are a quit tip, the tip that leads to the app's download, or an
 * early finish when nothing has to be fetched. Play modes without a server skip from
 * initialisation straight to the finish. Because requests can fail side by side, their tips share
 * one queue whose front is the tip on screen.
 */
#include "hotupdate/hot_update_manager.h"

#include <sstream>

#include "assets/package/vek_assets.h"
#include "common/loger.h"
#include "engine/application/preferences.h"
#include "hotupdate/content_addresses.h"
#include "hotupdate/package_initialization.h"
#include "hotupdate/store_page.h"
#include "hotupdate/version.h"
#include "hotupdate/version_comparison.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/reporting/hx_data_reporter.h"

namespace hotupdate {
namespace {

using assets::VekAssets;
using common::Loger;
using engine::Routine;
using sdk::HXSdk;
using Event = sdk::HXDataReporterEvent;
using Reporter = sdk::HXDataReporter;

constexpr int kParallelFiles = 10;
constexpr int kRetries = 3;
constexpr int kTimeOut = 60;
constexpr int kGameTypeWithPublishState = 2;

/// White space around it is allowed.
std::optional<int> ParseInteger(const std::string& text) {
  // " 2 " gives 2, while "2x", an empty text and a number too large for an int give nothing.
  std::istringstream stream(text);
  int number = 0;
  if (!(stream >> number) || !(stream >> std::ws).eof()) return std::nullopt;
  return number;
}

constexpr TextFormat kPublishInfoFormat = {[](const std::string& body) { return ParseInteger(body).has_value(); },
                                           "an integer"};

}  // namespace

void HotUpdateManager::StartUpdate(std::shared_ptr<const common::ChannelConfig> channelConfig,
                                   const std::string& packageName, bool useAB, assets::EPlayMode playMode) {
  _channelConfig = std::move(channelConfig);
  const Version local = Version::OfApplication(_channelConfig->versionCode);
  // Major 1 and minor 4 give "1.4.0": all patch versions share one folder on the server.
  _baseVersion = local.majorPart + "." + local.minorPart + ".0";
  _useAB = useAB;
  _playMode = playMode;
  OpenDialogAndLog(*_channelConfig);

  VekAssets::Initialize();
  _package = VekAssets::CreatePackage(packageName);
  VekAssets::SetDefaultPackage(_package);
  AskWhiteList();
}

void HotUpdateManager::OnDestroy() {
  if (_downloader) _downloader->CancelDownload();
}

Routine<> HotUpdateManager::Update() {
  const bool usesServer = UsesServer(_useAB, _playMode);
  if (usesServer) {
    RequestPublish();
    RequestVersion();
    // Only the version is waited for, not the publish state. A failed request leaves the version
    // empty, so the wait lasts until a retry from the tip succeeds.
    co_await engine::Until([this] { return !_bundleVersion.empty(); });
  } else {
    HXSdk::ResVersion = _channelConfig->versionCode;
  }
  co_await StartInit();
}

void HotUpdateManager::RequestVersion() {
  Reporter::SendStart(Event::RequestVersionInfo);
  const auto onReply = Bind([this](const TextReply& reply) {
    if (Accept(reply, "RequestVersionError:", &HotUpdateManager::RequestVersion)) _bundleVersion = reply.text;
  });
  _versionRequest = RequestText(VersionInfoUrl(*_channelConfig, _baseVersion), kVersionInfoFormat, onReply);
}

void HotUpdateManager::RequestPublish() {
  // The value for game types that have no publish state, and for the others until the reply is in.
  publishInfo = PublishType::Publishing;
  if (_channelConfig->gameType != kGameTypeWithPublishState) return;
  const auto onReply = Bind([this](const TextReply& reply) {
    if (Accept(reply, "RequestPublishError:", &HotUpdateManager::RequestPublish)) {
      // kPublishInfoFormat admits only texts that ParseInteger can read, which value() relies on.
      publishInfo = static_cast<PublishType>(ParseInteger(reply.text).value());
    }
  });
  _publishRequest = RequestText(PublishInfoUrl(*_channelConfig), kPublishInfoFormat, onReply);
}

/// Reports a reply, and offers the retry if it is a failure.
bool HotUpdateManager::Accept(const TextReply& reply, const std::string& logPrefix, void (HotUpdateManager::*retry)()) {
  Reporter::SendOutcome(Event::RequestVersionInfo, reply.succeeded, reply.text);
  if (!reply.succeeded) {
    Loger::LogError(logPrefix + reply.text);
    ShowNetWorkErrorTip(Bind(retry));
  }
  return reply.succeeded;
}

Routine<> HotUpdateManager::StartInit() {
  Reporter::SendStart(Event::InitializationOperation);
  const auto operation =
      co_await InitializePackage(*_package, _useAB, _playMode, PackageFolderUrl(*_channelConfig, _baseVersion));
  Reporter::SendOutcome(Event::InitializationOperation, operation->HasSucceeded(), operation->Error());
  if (!operation->HasSucceeded()) {
    Loger::LogError("资源包初始化失败：" + operation->Error());
    co_return ShowQuitTip();
  }
  if (!UsesServer(_useAB, _playMode)) co_return Finish(true);
  co_await CheckVersion();
}

Routine<> HotUpdateManager::CheckVersion() {
  const VersionComparison comparison{_channelConfig->versionCode, _bundleVersion, UIHotUpdate::kVersionKey,
                                     VersionComparison::ActiveVersionOf(*_package)};
  const VersionComparison::Verdict verdict = comparison.Decide();
  if (verdict.result == VersionCheckResult::UpdateMain) {
    // Clears waiting tips and bars new ones, so that a late request failure cannot cover the
    // download tip. The update is left unfinished here.
    DropTips();
    _uiHotUpdate->ShowDownloadTip(GotoDownLoadApp);
  } else if (verdict.result == VersionCheckResult::UpdateUnnecessary) {
    HXSdk::ResVersion = verdict.cacheVersion;
    Finish(true);
  } else {
    co_await CheckUpdate();
  }
}

Routine<> HotUpdateManager::CheckUpdate() {
  Reporter::SendStart(Event::CheckUpdate);
  const auto operation = co_await _package->UpdatePackageManifestAsync(_bundleVersion, true, kTimeOut);
  Reporter::SendOutcome(Event::CheckUpdate, operation->HasSucceeded(), operation->Error());
  if (!operation->HasSucceeded()) {
    Loger::LogError(operation->Error());
    co_return ShowQuitTip();
  }
  _downloader = _package->CreateResourceDownloader(kParallelFiles, kRetries, kTimeOut);
  // With no file to fetch, the new version is recorded at once, without asking about mobile data.
  if (_downloader->TotalDownloadCount() == 0) co_return Install();
  // This routine ends here; the download runs as a routine of its own, since the answer may come
  // much later.
  DownloadIfAllowed(_downloader->TotalDownloadBytes(), [this] { StartRoutine(StartHotUpdate()); });
}

Routine<> HotUpdateManager::StartHotUpdate() {
  Reporter::SendStart(Event::StartHotUpdate);
  _downloader->OnDownloadProgressCallback = Bind(
      [this](int, int, std::int64_t total, std::int64_t current) { _uiHotUpdate->UpdateProgress(current, total); });
  _downloader->OnDownloadOverCallback = Bind([this](bool succeeded) { _uiHotUpdate->DownloadOver(succeeded); });
  _uiHotUpdate->StartDownLoad(_downloader->TotalDownloadBytes());
  _downloader->BeginDownload();
  const auto downloader = co_await _downloader;

  std::string failure = downloader->Error();
  // Recorded before the report: a version that cannot be recorded fails the update, and Suc is never sent.
  if (downloader->HasSucceeded()) {
    try {
      Install();
    } catch (const std::exception& error) {
      Loger::LogError(error.what());
      failure = error.what();
    }
  }
  // Install finishes the update as its last step, so IsSuccess is true only if the download and
  // the recording both worked. Otherwise the failure holds the downloader's error or that of the
  // recording.
  ReportFinish(IsSuccess(), failure);
  if (IsSuccess()) co_return;
  Finish(false);
  ShowQuitTip();
}

void HotUpdateManager::Install() {
  // Stored first: if this throws, ResVersion keeps its old value and the update does not finish as
  // a success.
  engine::Preferences::SetString(UIHotUpdate::kVersionKey, _bundleVersion);
  HXSdk::ResVersion = _bundleVersion;
  Finish(true);
}

void HotUpdateManager::ShowNetWorkErrorTip(Action a) {
  // The base class is named explicitly, as a plain call would come back to this override and queue
  // the tip again.
  QueueTip([this](Action yes) { UpdateCoordinator::ShowNetWorkErrorTip(std::move(yes)); }, std::move(a));
}

/// Nothing else asks before the white list has answered, so its tip is the first, unless one that quits has taken its
/// place.
void HotUpdateManager::WithdrawNetWorkErrorTip() {
  if (_tips.empty()) return;
  _tips.pop_front();
  // Removing the front either uncovers the next tip, which replaces it on screen, or leaves the
  // dialog to be withdrawn.
  _tips.empty() ? UpdateCoordinator::WithdrawNetWorkErrorTip() : ShowFirstTip();
}

void HotUpdateManager::ShowMobileDataTip(std::int64_t totalBytes, Action yes) {
  QueueTip([this, totalBytes](Action answer) { UpdateCoordinator::ShowMobileDataTip(totalBytes, std::move(answer)); },
           std::move(yes));
}

void HotUpdateManager::ShowQuitTip() {
  DropTips();
  UpdateCoordinator::ShowQuitTip();
}

// Shows the tip at once if no other is up; otherwise it waits its turn. If the version and publish
// requests both fail, the second tip appears when the first is answered.
void HotUpdateManager::QueueTip(TipShower show, Action yes) {
  if (_isLastTipShown) return;
  _tips.emplace_back(std::move(show), std::move(yes));
  if (_tips.size() == 1) ShowFirstTip();
}

void HotUpdateManager::ShowFirstTip() {
  _tips.front().first(Bind([this] {
    // Moved out because the pop destroys the entry. The answer runs last, when the queue is in
    // order again: a retry that fails at once then queues its tip behind those waiting, or shows
    // it if there are none.
    const Action yes = std::move(_tips.front().second);
    _tips.pop_front();
    if (!_tips.empty()) ShowFirstTip();
    engine::Notify(yes);
  }));
}

void HotUpdateManager::DropTips() {
  _tips.clear();
  // Never reset, so QueueTip ignores every later tip, and the final one stays on screen.
  _isLastTipShown = true;
}

}  // namespace hotupdate
