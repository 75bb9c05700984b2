#pragma once

#include "hotupdate/update_coordinator.h"
#include "hotupdate/update_game_package.h"

namespace hotupdate {

/// Runs the launcher's one update: it starts the pipeline once the white list has answered, and the download once the
/// manifest is there. Some failures never set IsDone: the launch then waits behind a tip that quits.
class GameHotUpdate : public UpdateCoordinator {
 public:
  /// The coordinator that was created last. If there is none, this creates one.
  static GameHotUpdate& Instance();

  /// Call it once.
  void StartUpdate(const Config& channelConfig, bool useAB, assets::EPlayMode playMode,
                   std::shared_ptr<UpdateGamePackage> updateGamePackage);
  /// The pipeline's report of its end. Success counts only if the pipeline is done.
  void UpdateGameFinish(bool succeed);
  /// Also stops the pipeline.
  void Destroy() override;

  /// Where every failure of the launch ends that no step has reported itself: it is logged, reported as the update's
  /// failure, and shown as the quit tip of `coordinator`; with no coordinator, the application quits. The tip comes
  /// even if the report throws, since the host may be what failed.
  static void Fail(GameHotUpdate* coordinator, const std::string& description);

 protected:
  void OnCreate() override;
  void OnError(const std::exception& error) override;

 private:
  void OnWhiteCallBack() override;
  void OnManifestUpdated(bool succeed, const std::string& info);
  /// Ends the update as failed, for an error that escaped it.
  void EndAsFailed(const std::string& error);

  static inline engine::Ref<GameHotUpdate> _instance;
  std::shared_ptr<UpdateGamePackage> _updateGamePackage;
};

}  // namespace hotupdate
