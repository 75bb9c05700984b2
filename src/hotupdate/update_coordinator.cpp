#include "hotupdate/update_coordinator.h"

#include "common/loger.h"
#include "engine/application/application.h"
#include "engine/application/device.h"
#include "engine/content/resources.h"
#include "engine/scene/object_builder.h"
#include "hotupdate/http_service.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/reporting/hx_data_reporter.h"

namespace hotupdate {

using namespace engine;

void UpdateCoordinator::ReportFinish(bool succeed, const std::string& description) {
  RunLogged("the report of the update's finish",
            [&] { sdk::HXDataReporter::SendOutcome(sdk::HXDataReporterEvent::StartHotUpdate, succeed, description); });
}

void UpdateCoordinator::ShowQuitTip() {
  // It takes the place of the white list's retry tip, which a late answer then no longer takes away.
  _isOfferingWhiteListRetry = false;
  _uiHotUpdate ? _uiHotUpdate->ShowConnectTip(Application::Quit) : Application::Quit();
}

void UpdateCoordinator::Destroy() {
  Object().Destroy();
  if (_uiHotUpdate) _uiHotUpdate->Object().Destroy();
}

void UpdateCoordinator::OnError(const std::exception&) {
  Halt();
  Finish(false);
  ShowQuitTip();
}

void UpdateCoordinator::OpenDialogAndLog(const common::ChannelConfig& channelConfig) {
  _uiHotUpdate->StartHotUpdate(channelConfig);
  common::Loger::logEnabled = channelConfig.openLog;
  const std::string console = "LogConsole";
  if (channelConfig.openLog && !SceneObject::Find(console)) {
    Instantiate(*Resources::Require<ObjectTemplate>(console)).KeepAcrossScenes();
  }
}

void UpdateCoordinator::DownloadIfAllowed(std::int64_t totalBytes, const Action& startDownload) {
  switch (Device::Current().reachability) {
    case Reachability::LocalNetwork: return startDownload();
    case Reachability::None: return ShowQuitTip();
    case Reachability::MobileData:
      ShowMobileDataTip(totalBytes, Bind(startDownload));
      return sdk::HXDataReporter::SendEvent(sdk::HXDataReporterEvent::CheckUpdate_Pause);
  }
}

void UpdateCoordinator::Finish(bool isSuccess) {
  _isDone = true;
  _isSuccess = isSuccess;
}

Routine<> UpdateCoordinator::RequestWhiteList() {
  constexpr double kTimeOut = 10;
  // The reply's text is of no use here: the bridge has already set HXSdk::isWhite from it.
  const auto onReply = Bind([this](const Text&) {
    if (std::exchange(_whiteSuccess, true)) return;
    if (std::exchange(_isOfferingWhiteListRetry, false)) WithdrawNetWorkErrorTip();
    OnWhiteCallBack();
  });
  sdk::HXSdk::ReqGameConfigData(HttpService::GetWhiteListUrl(), onReply);
  co_await Seconds(kTimeOut);
  if (_whiteSuccess) co_return;
  _isOfferingWhiteListRetry = true;
  ShowNetWorkErrorTip(Bind([this] {
    _isOfferingWhiteListRetry = false;
    AskWhiteList();
  }));
}

}  // namespace hotupdate
