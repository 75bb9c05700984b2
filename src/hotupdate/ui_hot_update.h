#pragma once

#include <functional>

#include "common/channel_config.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "ui/effects/fill_image.h"

namespace hotupdate {

using Action = std::function<void()>;

/// The update dialog: a connecting panel, a download panel and a tip with two buttons. It holds no update logic. Yes
/// hides the tip and runs the action that came with it; No always quits. A tip replaces one that was not answered.
class UIHotUpdate : public engine::Component {
 public:
  /// The preference whose version the dialog shows.
  static constexpr const char* kVersionKey = "versionCode";

  /// Instantiates the built-in "UIHotUpdate" under "Canvas/UINode". Throws, naming what is missing.
  static UIHotUpdate& Place();

  /// Shows the version and chooses the language.
  void StartHotUpdate(const common::ChannelConfig& channelConfig);

  /// Sizes are in bytes.
  void StartDownLoad(std::int64_t max);
  void UpdateProgress(std::int64_t cur, std::int64_t max);
  void DownloadOver(bool success);

  /// A new application is required.
  void ShowDownloadTip(Action cb);
  /// The download would use mobile data.
  void ShowHotUpdateTip(std::int64_t totalBytes, Action cb);
  /// A network error. Yes shows the connecting panel again before it runs the action.
  void ShowConnectTip(Action cb);
  /// Takes that tip away unanswered, once what it offered to retry has come after all, and shows the connecting panel
  /// again. Its action is dropped.
  void WithdrawConnectTip();

 protected:
  void Read(const engine::ComponentFields& fields) override;
  void OnCreate() override;

 private:
  struct Texts;
  const Texts& Wording() const;
  void ShowPanel(engine::SceneObject& panel);
  void ShowTip(std::string message, Action action);

  engine::Ref<ui::FillImage> _fillImage;
  engine::Ref<engine::Label> _versionCode, _downLoadBytes, _downLoadProgress, _tipTitle, _tipText, _yesText, _noText;
  engine::Ref<engine::Button> _yes, _no;
  engine::Ref<engine::SceneObject> _connect, _downLoad, _tip;
  const Texts* _texts = nullptr;
  Action _yesAction;
};

}  // namespace hotupdate
