#pragma once

#include "hotupdate/ui_hot_update.h"

namespace hotupdate {

/// What the two coordinators of an update share: the dialog, the log switch, the white-list query, the question about
/// mobile data, and the outcome. An error that escapes any step ends the update as failed, behind the quit tip.
class UpdateCoordinator : public engine::Component {
 public:
  bool IsDone() const { return _isDone; }
  bool IsSuccess() const { return _isSuccess; }

  /// Yes runs `a`; No quits.
  virtual void ShowNetWorkErrorTip(Action a) { _uiHotUpdate->ShowConnectTip(std::move(a)); }
  /// Both answers quit. Without a dialog it quits at once.
  virtual void ShowQuitTip();
  /// Destroys this object and the dialog.
  virtual void Destroy();
  /// Sends the update's one finish event. A host that throws on it is logged, and the finish stands: the player still
  /// gets what comes after it, and there is no second finish.
  static void ReportFinish(bool succeed, const std::string& description);

 protected:
  void OnCreate() override { _uiHotUpdate = UIHotUpdate::Place(); }
  void OnError(const std::exception&) override;

  void OpenDialogAndLog(const common::ChannelConfig& channelConfig);
  /// Asks until there is an answer, offering a retry every ten seconds. An answer that comes while the retry is offered
  /// takes that tip away.
  void AskWhiteList() { StartRoutine(RequestWhiteList()); }
  /// Called once, for the first answer. With the SDK off, that is before AskWhiteList returns.
  virtual void OnWhiteCallBack() = 0;
  /// Takes away, unanswered, the tip that ShowNetWorkErrorTip showed.
  virtual void WithdrawNetWorkErrorTip() { _uiHotUpdate->WithdrawConnectTip(); }

  /// Runs `startDownload` on a local network, asks first on mobile data, and shows the quit tip without a network.
  void DownloadIfAllowed(std::int64_t totalBytes, const Action& startDownload);
  virtual void ShowMobileDataTip(std::int64_t totalBytes, Action yes) {
    _uiHotUpdate->ShowHotUpdateTip(totalBytes, std::move(yes));
  }

  void Finish(bool isSuccess);

  engine::Ref<UIHotUpdate> _uiHotUpdate;

 private:
  engine::Routine<> RequestWhiteList();

  bool _isDone = false;
  bool _isSuccess = false;
  bool _whiteSuccess = false;
  bool _isOfferingWhiteListRetry = false;
};

}  // namespace hotupdate
