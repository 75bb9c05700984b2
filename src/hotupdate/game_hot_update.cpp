/*
 * Drives the update by handing work to an UpdateGamePackage and reacting to its callbacks.
 * StartUpdate prepares the pipeline and asks for the white list; OnWhiteCallBack hooks up the
 * callbacks and starts it; OnManifestUpdated sizes the download and starts it if allowed. Errors
 * come together in EndAsFailed, which finishes and reports at most once but shows the quit tip
 * each time.
 */
#include "hotupdate/game_hot_update.h"

#include "common/loger.h"

namespace hotupdate {

GameHotUpdate& GameHotUpdate::Instance() {
  // OnCreate sets _instance, so it has to have run by the time this chain returns.
  if (!_instance)
    engine::SceneObject::Create("GameHotUpdate").AddComponent<GameHotUpdate>().Object().KeepAcrossScenes();
  return *_instance;
}

void GameHotUpdate::StartUpdate(const Config& channelConfig, bool useAB, assets::EPlayMode playMode,
                                std::shared_ptr<UpdateGamePackage> updateGamePackage) {
  // OnError has logged this error already, hence EndAsFailed and not Fail.
  if (_creationError) return EndAsFailed(*_creationError);
  OpenDialogAndLog(*channelConfig);
  _updateGamePackage = std::move(updateGamePackage);
  _updateGamePackage->Init(channelConfig, useAB, playMode, {_uiHotUpdate.Get()});
  AskWhiteList();
}

void GameHotUpdate::UpdateGameFinish(bool succeed) {
  if (!succeed) {
    Finish(false);
    ShowQuitTip();
  } else if (_updateGamePackage && _updateGamePackage->isDone()) {
    Finish(true);
  }
}

void GameHotUpdate::Destroy() {
  UpdateCoordinator::Destroy();
  if (_updateGamePackage) _updateGamePackage->Destroy();
}

void GameHotUpdate::Fail(const std::string& description) {
  common::Loger::LogError(description);
  EndAsFailed(description);
}

void GameHotUpdate::EndAsFailed(const std::string& description) {
  if (!IsDone()) {
    Finish(false);
    ReportFinish(false, description);
  }
  ShowQuitTip();
}

void GameHotUpdate::OnCreate() {
  _instance = this;
  UpdateCoordinator::OnCreate();
}

// Work is halted and the pipeline destroyed before the failure is reported, so that neither goes
// on behind the quit tip.
void GameHotUpdate::OnError(const std::exception& error) {
  Halt();
  if (_updateGamePackage) {
    _updateGamePackage->Destroy();
    return Fail(error.what());
  }
  // Before StartUpdate only the creation can fail. It fails the update that this coordinator is asked to run, if any.
  common::Loger::LogError(error.what());
  _creationError = error.what();
}

void GameHotUpdate::OnWhiteCallBack() {
  UpdateGamePackage& pipeline = *_updateGamePackage;
  // All callbacks are set before Start, so that an early report finds its receiver.
  pipeline.OnUpdatePackageManifestCallback = Bind(&GameHotUpdate::OnManifestUpdated);
  pipeline.OnDownloadProgressCallback = Bind([this](auto...) {
    _uiHotUpdate->UpdateProgress(_updateGamePackage->curSize(), _updateGamePackage->totalSize());
  });
  pipeline.OnFaultCallback = Bind(&GameHotUpdate::Fail);
  pipeline.Start();
}

void GameHotUpdate::OnManifestUpdated(bool succeed, const std::string&) {
  if (!succeed) return ShowQuitTip();
  if (!_updateGamePackage->manifestSucceed()) return;
  const auto downloader = _updateGamePackage->resDownloader;
  downloader->CreateResourceDownloader();
  // Measured once, so the size that the player is asked about is also the total that the dialog
  // starts with.
  const std::int64_t totalBytes = downloader->TotalBytes();
  DownloadIfAllowed(totalBytes, [this, downloader, totalBytes] {
    _uiHotUpdate->StartDownLoad(totalBytes);
    downloader->StartDownload();
  });
}

}  // namespace hotupdate
