#pragma once

#include <optional>

#include "hotupdate/update_coordinator.h"
#include "hotupdate/update_game_package.h"

namespace hotupdate {

/// Runs the launcher's one update: it starts the pipeline once the white list has answered, and the download once the
/// manifest is there. Some failures never set IsDone: the launch then waits behind a tip that quits.
class GameHotUpdate : public UpdateCoordinator {
 public:
  /// The coordinator that was created last. If there is none, this creates one.
  static GameHotUpdate& Instance();

  /// Call it once. On a coordinator that failed as it was created, it ends the update as failed with that error.
  void StartUpdate(const Config& channelConfig, bool useAB, assets::EPlayMode playMode,
                   std::shared_ptr<UpdateGamePackage> updateGamePackage);
  /// The pipeline's report of its end. Success counts only if the pipeline is done.
  void UpdateGameFinish(bool succeed);
  /// Also stops the pipeline.
  void Destroy() override;

  /// Where every failure of the launch ends that no step has reported itself while there is a coordinator: it is
  /// logged and shown as the quit tip. Until the update has finished, it also finishes it as failed, with
  /// `description` in the report. A failure after the finish changes nothing of it.
  void Fail(const std::string& description);

 protected:
  void OnCreate() override;
  void OnError(const std::exception& error) override;
  bool LogsItsErrors() const override { return true; }

 private:
  void OnWhiteCallBack() override;
  void OnManifestUpdated(bool succeed, const std::string& info);
  /// Fail, for an error that has been logged already.
  void EndAsFailed(const std::string& description);

  static inline engine::Ref<GameHotUpdate> _instance;
  std::shared_ptr<UpdateGamePackage> _updateGamePackage;
  /// Logged when it came; only StartUpdate reports it, so a coordinator made to hear a finish sends none of its own.
  std::optional<std::string> _creationError;
};

}  // namespace hotupdate
