#pragma once

#include "hotupdate/game_hot_update.h"
#include "hotupdate/text_request.h"

namespace launch {

/// The entry component of the first scene. It runs the launch in one fixed order: configuration, SDK, update, key,
/// metadata, assemblies, hand-over.
///
/// A step that cannot go on throws. That is logged, nothing further runs, and the player gets the quit tip. While the
/// coordinator is there, the failure also ends the update as failed, unless the update has finished. Before it, and
/// once the hand-over has taken it away, the tip is on a dialog of its own; the application quits at once only if no
/// dialog can be placed.
class Main : public engine::Component {
 public:
  /// Null until the launch has read it.
  static inline std::shared_ptr<const common::ChannelConfig> ChannelConfig;

  /// The game logic has taken over.
  static bool HasHandedOver() { return _hasHandedOver; }
  static void QuitGame();

  int targetFPS = 60;
  /// The launch always sets these two to bundles in host play, whatever the scene says.
  bool useAb = false;
  assets::EPlayMode playMode = assets::EPlayMode::OfflinePlayMode;

 protected:
  void Read(const engine::ComponentFields& fields) override;
  void OnStart() override { StartRoutine(StartUp()); }
  void OnError(const std::exception& error) override;
  bool LogsItsErrors() const override { return true; }

 private:
  engine::Routine<> StartUp();
  void RequestDecryption();
  void OnDecryptionReply(const hotupdate::TextReply& reply);
  engine::Routine<> LoadMetaDataForAotDlls();
  static engine::Routine<> FetchMissingBundles();
  static engine::Routine<> LoadGameLogicDll(std::string packageName, std::string dllName);
  engine::Routine<> StartGamePlay();
  /// On a dialog of its own, for a failure while there is no coordinator; if none can be placed, it quits.
  static void ShowQuitTip();

  static inline bool _hasHandedOver = false;
  engine::Ref<hotupdate::GameHotUpdate> _gameHotUpdate;
  std::unique_ptr<engine::HttpRequest> _keyRequest;
};

}  // namespace launch
