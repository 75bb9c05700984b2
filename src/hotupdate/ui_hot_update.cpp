#include "hotupdate/ui_hot_update.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/application/application.h"
#include "engine/application/device.h"
#include "engine/application/preferences.h"
#include "engine/content/resources.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/object_builder.h"

namespace hotupdate {

using namespace engine;

struct UIHotUpdate::Texts {
  static const Texts& For(SystemLanguage language);

  const char* title;
  const char* yes;
  const char* no;
  const char* newBuildRequired;
  const char* mobileData;
  const char* networkError;
};

const UIHotUpdate::Texts& UIHotUpdate::Texts::For(SystemLanguage language) {
  static constexpr Texts kSimplifiedChinese = {
      .title = "提示",
      .yes = "确认",
      .no = "取消",
      .newBuildRequired = "存在必要的版本更新内容，请前往商店下载最新安装包",
      .mobileData = "确认使用移动网络下载{0}资源吗？",
      .networkError = "网络链接错误，请重试",
  };
  static constexpr Texts kTraditionalChinese = {
      .title = "提示",
      .yes = "確認",
      .no = "取消",
      .newBuildRequired = "存在必要的版本更新內容，請前往商店下載最新安裝包",
      .mobileData = "確認使用移動網絡下載{0}資源嗎？",
      .networkError = "網路連線錯誤，請重試",
  };
  static constexpr Texts kEnglish = {
      .title = "Tips",
      .yes = "Yes",
      .no = "Cancel",
      .newBuildRequired = "A necessary update is available. Please visit the store to download the latest version",
      .mobileData = "Are you sure you want to download the {0} resource using mobile data?",
      .networkError = "Network connection error. Please try again",
  };
  if (language == SystemLanguage::SimplifiedChinese) return kSimplifiedChinese;
  return language == SystemLanguage::TraditionalChinese ? kTraditionalChinese : kEnglish;
}

namespace {

double CalcB2Mb(std::int64_t bytes) {
  constexpr double bytesInMegaByte = 1048576;
  return static_cast<double>(bytes) / bytesInMegaByte;
}

/// With one decimal, and a half rounded away from zero, as a player would: 12.25 shows as 12.3.
std::string OneDecimal(double value) { return fmt::format("{:.1f}", std::round(value * 10) / 10); }

}  // namespace

UIHotUpdate& UIHotUpdate::Place() {
  SceneObject* node = SceneObject::Find("Canvas/UINode");
  if (!node) throw std::runtime_error("The scene has no Canvas/UINode for the update dialog");
  auto* dialog = Instantiate(*Resources::Require<ObjectTemplate>("UIHotUpdate"), {node}).GetComponent<UIHotUpdate>();
  if (!dialog) throw FormatError("UIHotUpdate", "the template lacks the component of that name");
  return *dialog;
}

void UIHotUpdate::StartHotUpdate(const common::ChannelConfig& channelConfig) {
  _versionCode->text = "v" + Preferences::GetString(kVersionKey, channelConfig.versionCode);
  _texts = &Texts::For(Device::Current().language);
  _tipTitle->text = _texts->title;
  _yesText->text = _texts->yes;
  _noText->text = _texts->no;
  ShowPanel(*_connect);
  _tip->SetActive(false);
}

void UIHotUpdate::StartDownLoad(std::int64_t max) {
  ShowPanel(*_downLoad);
  _downLoadBytes->text = "0M/" + OneDecimal(CalcB2Mb(max)) + "M";
  _downLoadProgress->text = "0%";
  _fillImage->SetFillAmount(0);
}

void UIHotUpdate::UpdateProgress(std::int64_t cur, std::int64_t max) {
  const double share = max > 0 ? static_cast<double>(cur) / static_cast<double>(max) : 0;
  _downLoadBytes->text = fmt::format("{}M/{}M", OneDecimal(CalcB2Mb(cur)), OneDecimal(CalcB2Mb(max)));
  _downLoadProgress->text = max > 0 ? OneDecimal(share * 100) + "%" : "0%";
  _fillImage->SetFillAmount(static_cast<float>(share));
}

void UIHotUpdate::DownloadOver(bool) { ShowPanel(*_connect); }

void UIHotUpdate::ShowDownloadTip(Action cb) { ShowTip(Wording().newBuildRequired, std::move(cb)); }

void UIHotUpdate::ShowHotUpdateTip(std::int64_t totalBytes, Action cb) {
  const std::string size = OneDecimal(CalcB2Mb(totalBytes)) + "M";
  ShowTip(fmt::format(fmt::runtime(Wording().mobileData), size), std::move(cb));
}

void UIHotUpdate::ShowConnectTip(Action cb) {
  ShowTip(Wording().networkError, [this, cb = std::move(cb)] {
    _connect->SetActive(true);
    Notify(cb);
  });
}

void UIHotUpdate::WithdrawConnectTip() {
  _tip->SetActive(false);
  _connect->SetActive(true);
  _yesAction = nullptr;
}

void UIHotUpdate::Read(const ComponentFields& fields) {
  const auto require = [&fields](const std::string& key, auto& reference) {
    fields.Read(key, reference);
    if (!reference) fields.Reject(key, "given");
  };
  require("fillImage", _fillImage);
  require("versionCode", _versionCode);
  require("downLoadBytes", _downLoadBytes);
  require("downLoadProgress", _downLoadProgress);
  require("tipTitle", _tipTitle);
  require("tipText", _tipText);
  require("yesText", _yesText);
  require("noText", _noText);
  require("yes", _yes);
  require("no", _no);
  require("connect", _connect);
  require("downLoad", _downLoad);
  require("tip", _tip);
}

void UIHotUpdate::OnCreate() {
  _downLoadBytes->text = "0";
  _downLoadProgress->text = "0%";
  ShowPanel(*_connect);
  _tip->SetActive(false);
  _yes->tapped.Add(Bind([this] {
    _tip->SetActive(false);
    Notify(_yesAction);
  }));
  _no->tapped.Add(Application::Quit);
}

const UIHotUpdate::Texts& UIHotUpdate::Wording() const {
  return _texts ? *_texts : Texts::For(Device::Current().language);
}

void UIHotUpdate::ShowPanel(SceneObject& panel) {
  for (SceneObject* each : {&*_connect, &*_downLoad}) each->SetActive(each == &panel);
}

void UIHotUpdate::ShowTip(std::string message, Action action) {
  _connect->SetActive(false);
  _tip->SetActive(true);
  _tipText->text = std::move(message);
  _yesAction = std::move(action);
}

}  // namespace hotupdate
