/*
 * Opens the update dialog in a small scene and checks its texts, its three panels and what its
 * buttons do. Open places a dialog and starts it with a version; the other helpers find parts by
 * their path below the dialog and read or tap them. The dialog also depends on state outside it,
 * namely the device language and the stored version, which the tests set before opening it.
 */
#include "hotupdate/ui_hot_update.h"

#include "engine/application/preferences.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using hotupdate::UIHotUpdate;

/// The built-in dialog, placed where the launch places it.
class DialogViewTest : public EngineTest {
 protected:
  DialogViewTest() {
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "UINode"}]})");
  }

  // The config ends with this call, so the dialog must take what it needs from it during
  // StartHotUpdate.
  static UIHotUpdate& Open(const std::string& versionCode = "1.2.0") {
    common::ChannelConfig config;
    config.versionCode = versionCode;
    UIHotUpdate& dialog = UIHotUpdate::Place();
    dialog.StartHotUpdate(config);
    return dialog;
  }

  // The path must name an existing part, since the result is dereferenced at once.
  static SceneObject& Part(const UIHotUpdate& dialog, std::string_view path) {
    return *dialog.Object().FindChild(path);
  }
  static std::string Text(const UIHotUpdate& dialog, std::string_view path) {
    return Part(dialog, path).GetComponent<Label>()->text;
  }
  /// Which of the connecting, download and tip panels show.
  static std::tuple<bool, bool, bool> Panels(const UIHotUpdate& dialog) {
    return {Part(dialog, "connect").IsVisible(), Part(dialog, "downLoad").IsVisible(), Part(dialog, "tip").IsVisible()};
  }
  static void Tap(const UIHotUpdate& dialog, std::string_view button) {
    Part(dialog, button).GetComponent<Button>()->Tap();
  }
};

TEST_F(DialogViewTest, SpeaksEitherChineseAndEnglishForEveryOtherLanguage) {
  struct Row {
    SystemLanguage language;
    std::vector<std::string> captions;
    const char* networkError;
  };
  for (const Row& row : std::vector<Row>{
           {SystemLanguage::SimplifiedChinese, {"提示", "确认", "取消"}, "网络链接错误，请重试"},
           {SystemLanguage::TraditionalChinese, {"提示", "確認", "取消"}, "網路連線錯誤，請重試"},
           {SystemLanguage::English, {"Tips", "Yes", "Cancel"}, "Network connection error. Please try again"},
           {SystemLanguage::Other, {"Tips", "Yes", "Cancel"}, "Network connection error. Please try again"},
       }) {
    Device::Current().language = row.language;
    UIHotUpdate& dialog = Open();
    // The language changes back before the tip is shown, yet the row's language is expected, so
    // the dialog must settle its language when it opens.
    Device::Current().language = SystemLanguage::English;
    dialog.ShowConnectTip({});
    EXPECT_EQ(std::vector({Text(dialog, "tip/card/title"), Text(dialog, "tip/card/yes/text"),
                           Text(dialog, "tip/card/no/text")}),
              row.captions);
    EXPECT_EQ(Text(dialog, "tip/card/text"), row.networkError);
  }
}

TEST_F(DialogViewTest, ShowsSizesInMegabytesAndOnePanelAtATime) {
  UIHotUpdate& dialog = Open("1.2.0");
  EXPECT_EQ(Text(dialog, "version"), "v1.2.0");
  EXPECT_EQ(std::tuple(Text(dialog, "downLoad/bytes"), Text(dialog, "downLoad/percent")), std::tuple("0", "0%"));
  EXPECT_EQ(Panels(dialog), std::tuple(true, false, false));

  const auto& bar = *Part(dialog, "downLoad/bar/fill").GetComponent<ui::FillImage>();
  // A megabyte here is 1,048,576 bytes, so 13,107,200 bytes show as 12.5M.
  dialog.StartDownLoad(13'107'200);
  EXPECT_EQ(std::tuple(Text(dialog, "downLoad/bytes"), Text(dialog, "downLoad/percent"), bar.FillAmount()),
            std::tuple("0M/12.5M", "0%", 0.0F));
  EXPECT_EQ(Panels(dialog), std::tuple(false, true, false));
  dialog.UpdateProgress(5'242'880, 10'485'760);
  EXPECT_EQ(std::tuple(Text(dialog, "downLoad/bytes"), Text(dialog, "downLoad/percent"), bar.FillAmount()),
            std::tuple("5.0M/10.0M", "50.0%", 0.5F));
  // 12,845,056 bytes are exactly 12.25M, and the tie must round up to 12.3. Formatting with %.1f
  // would commonly give 12.2, as it rounds such ties to the even digit. The share is 12.25 / 49 =
  // 25.0%.
  dialog.UpdateProgress(12'845'056, 51'380'224);
  EXPECT_EQ(std::tuple(Text(dialog, "downLoad/bytes"), Text(dialog, "downLoad/percent")),
            std::tuple("12.3M/49.0M", "25.0%"));

  // A tip leaves the download panel as it is; Yes on a network error brings back the connecting panel first.
  bool wasConnecting = false;
  // The callback notes the panel's state at the moment it runs, which shows that the panel came
  // back before the action and not after it.
  dialog.ShowConnectTip([&] { wasConnecting = Part(dialog, "connect").IsVisible(); });
  EXPECT_EQ(Panels(dialog), std::tuple(false, true, true));
  Tap(dialog, "tip/card/yes");
  EXPECT_TRUE(wasConnecting);
  EXPECT_EQ(Panels(dialog), std::tuple(true, true, false));
  dialog.DownloadOver(false);
  EXPECT_EQ(Panels(dialog), std::tuple(true, false, false));

  int downloads = 0;
  dialog.ShowHotUpdateTip(13'107'200, [&] { ++downloads; });
  EXPECT_EQ(Text(dialog, "tip/card/text"), "Are you sure you want to download the 12.5M resource using mobile data?");
  // The second tip takes the place of the first together with its action, so Yes leaves downloads
  // at 0.
  dialog.ShowDownloadTip({});
  Tap(dialog, "tip/card/yes");
  EXPECT_EQ(std::tuple(downloads, Panels(dialog), Application::WantsToQuit()),
            std::tuple(0, std::tuple(false, false, false), false));

  Preferences::SetString(UIHotUpdate::kVersionKey, "1.0.7");
  UIHotUpdate& next = Open("1.2.0");
  // The stored version wins over the 1.2.0 of the configuration.
  EXPECT_EQ(Text(next, "version"), "v1.0.7");
  next.ShowConnectTip({});
  Tap(next, "tip/card/no");
  EXPECT_TRUE(Application::WantsToQuit());
}

}  // namespace
}  // namespace tests
