#pragma once

#include <deque>

#include "assets/package/resource_package.h"
#include "hotupdate/text_request.h"
#include "hotupdate/update_coordinator.h"

namespace hotupdate {

enum class PublishType { PendingReview = 1, Publishing = 2 };

/// Brings one package up to date all by itself, for the game logic. It differs from the launcher's own update:
///   - it creates the package and makes it the default one;
///   - its files lie under the base version, major.minor.0, and all packages share the preference "versionCode";
///   - it asks for the version before it initialises, offers a retry if that fails, and may ask for the publish state;
///   - with nothing to download it asks no question about mobile data.
/// Its owner reads IsDone and calls Destroy. Most failures leave IsDone false behind a tip that quits.
class HotUpdateManager : public UpdateCoordinator {
 public:
  /// 0 until an update has asked; then whatever number the server gave.
  static inline PublishType publishInfo{};

  /// Throws if the package exists already, or the application's version is malformed.
  void StartUpdate(std::shared_ptr<const common::ChannelConfig> channelConfig, const std::string& packageName,
                   bool useAB, assets::EPlayMode playMode);

  void ShowNetWorkErrorTip(Action a) override;
  void ShowQuitTip() override;

 protected:
  void OnDestroy() override;

 private:
  /// Shows a tip, given what its Yes is to do.
  using TipShower = std::function<void(Action yes)>;

  void OnWhiteCallBack() override { StartRoutine(Update()); }
  void WithdrawNetWorkErrorTip() override;
  void ShowMobileDataTip(std::int64_t totalBytes, Action yes) override;

  engine::Routine<> Update();
  void RequestVersion();
  void RequestPublish();
  bool Accept(const TextReply& reply, const std::string& logPrefix, void (HotUpdateManager::*retry)());
  engine::Routine<> StartInit();
  engine::Routine<> CheckVersion();
  engine::Routine<> CheckUpdate();
  engine::Routine<> StartHotUpdate();
  void Install();

  void QueueTip(TipShower show, Action yes);
  void ShowFirstTip();
  void DropTips();

  std::shared_ptr<const common::ChannelConfig> _channelConfig;
  std::shared_ptr<assets::ResourcePackage> _package;
  std::shared_ptr<assets::DownloaderOperation> _downloader;
  bool _useAB = false;
  assets::EPlayMode _playMode = assets::EPlayMode::EditorSimulateMode;
  std::string _baseVersion;
  /// The server's version; empty until it has arrived.
  std::string _bundleVersion;
  std::unique_ptr<engine::HttpRequest> _versionRequest, _publishRequest;
  /// Two requests run at once and the dialog has room for one tip, so tips wait their turn. The first is showing.
  std::deque<std::pair<TipShower, Action>> _tips;
  /// A tip that quits is showing, and no other may take its place.
  bool _isLastTipShown = false;
};

}  // namespace hotupdate
