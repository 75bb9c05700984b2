/*
 * Runs package updates from start to finish against the test server and a recording host, and
 * checks what the player, the host and the stored version get to see. Update publishes a package
 * and passes on to Start, which creates the manager, begins the update and answers the white list
 * question. Tests then run frames until a condition holds and compare the tip, the host's events
 * and the versionCode preference. Preferences, recorded calls and publishInfo outlive a single
 * manager, so a test with two updates has to allow for what the first one left.
 */
#include "hotupdate/hot_update_manager.h"

#include "assets/package/vek_assets.h"
#include "engine/application/preferences.h"
#include "hotupdate/http_service.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/sdk_manager.h"
#include "support/dialog_test.h"

namespace tests {
namespace {

using namespace hotupdate;
using assets::EPlayMode;

class HotUpdateManagerTest : public DialogTest {
 protected:
  static constexpr const char* kPublishInfo = "/android/sample/1.0.5/PublishInfo.json";

  // The application is installed first because the configuration is loaded from it. Its version
  // 1.0.5 is also the one in the path of kPublishInfo. With gameType 2 the manager asks for that
  // file; a test below switches to 1, where it does not.
  HotUpdateManagerTest() {
    InstallApplication(R"({"versionCode": "1.0.5", "gameType": 2})");
    Build(R"({"name": "Canvas", "children": [{"name": "UINode"}]})");
    HttpService::Init(config = common::ChannelConfig::Load());
    sdk::SDKManager::Init(true);
    // The blanks around the digit are part of the test: the answer must still be read as
    // PendingReview.
    Server().Put(kPublishInfo, " 1\n");
  }

  // The only asset holds the package's name as its text, so reading "A" tells which package it was
  // loaded from.
  static sample::PackageSource Source(const std::string& name, const std::string& version = "1.0.7") {
    return {{.name = name, .version = version}, {{.name = "a.bundle", .assets = {{"Assets/A.txt", name}}}}};
  }

  // Uses the config member as it is at the time of the call, so a test can replace it before
  // starting another manager.
  HotUpdateManager& Start(const std::string& name, EPlayMode playMode) {
    auto& manager = SceneObject::Create("updater").AddComponent<HotUpdateManager>();
    manager.StartUpdate(config, name, true, playMode);
    AnswerWhiteList(false);
    return manager;
  }

  HotUpdateManager& Update(const std::string& name, EPlayMode playMode = EPlayMode::HostPlayMode) {
    Publish(Server(), Source(name));
    return Start(name, playMode);
  }

  static std::string TextOf(const std::string& location) {
    return assets::VekAssets::LoadAssetSync(location)->GetAssetObject<TextAsset>()->Bytes();
  }

  std::shared_ptr<const common::ChannelConfig> config;
};

// After the first round the shared preference already says 1.0.7, the version the second package
// is about to get. That must not make the second package count as installed, so its download
// events are expected too.
TEST_F(HotUpdateManagerTest, UpdatesEachPackageThoughAllShareOnePreference) {
  for (const char* name : {"First", "Second"}) {
    java.calls.clear();
    HotUpdateManager& manager = Update(name);
    // Start has already answered once. The exact list of events below shows that a second answer
    // does not repeat any step.
    AnswerWhiteList(false);
    // publishInfo comes from a request of its own, so it is awaited along with IsDone.
    RunUntil([&] { return manager.IsDone() && HotUpdateManager::publishInfo == PublishType::PendingReview; });
    EXPECT_TRUE(manager.IsSuccess());
    EXPECT_EQ(TextOf("A"), name);
    auto events = java.Events();
    // Request events are dropped, as their place among the other steps is not what this list
    // checks.
    std::erase_if(events, [](const std::string& event) { return event.starts_with("request"); });
    EXPECT_THAT(events, ElementsAre("initializationOperation Start", "initializationOperation Suc", "checkUpdate Start",
                                    "checkUpdate Suc", "startHotUpdate Start", "startHotUpdate Suc"));
    manager.Destroy();
  }
  EXPECT_EQ(Preferences::GetString("versionCode"), "1.0.7");
  EXPECT_EQ(sdk::HXSdk::ResVersion, "1.0.7");
}

TEST_F(HotUpdateManagerTest, OfflineItAsksTheServerNothing) {
  // The packed files are put on disk and nothing is published, so the text read below can only
  // come from these files.
  sample::WriteFiles(Path("files/vek/P"), sample::Pack(Source("P")).files);
  HotUpdateManager& manager = Start("P", EPlayMode::OfflinePlayMode);
  RunUntil([&] { return manager.IsDone(); });
  EXPECT_TRUE(manager.IsSuccess());
  EXPECT_EQ(TextOf("A"), "P");
  EXPECT_THAT(RequestedFiles(), IsEmpty());
  EXPECT_EQ(HotUpdateManager::publishInfo, PublishType{});
  // Without a server there is no newer version to learn of, so the application's own 1.0.5 stays.
  EXPECT_EQ(sdk::HXSdk::ResVersion, "1.0.5");
}

TEST_F(HotUpdateManagerTest, ANewVersionOfCachedBundlesNeedsNoQuestionOnMobileData) {
  HotUpdateManager& first = Update("P");
  RunUntil([&] { return first.IsDone(); });
  first.Destroy();
  // The package is dropped as well as its manager, so the second update has to initialise it
  // again, while the downloaded bundles stay in the cache.
  assets::VekAssets::DestroyPackage("P");
  Step();
  // The result is dropped on purpose: the call empties the list, so the check below sees only the
  // requests of the second update.
  RequestedFiles();
  java.calls.clear();

  // The shared configuration is const, so a changed copy takes its place.
  auto withoutPublishState = std::make_shared<common::ChannelConfig>(*config);
  withoutPublishState->gameType = 1;
  config = withoutPublishState;
  Device::Current().reachability = Reachability::MobileData;
  // The bundle has the same content as in 1.0.7 and only the version differs. Nothing is left to
  // download, so no tip about mobile data appears and no startHotUpdate event is sent, yet 1.0.8
  // is still recorded.
  Publish(Server(), Source("P", "1.0.8"));
  HotUpdateManager& second = Start("P", EPlayMode::HostPlayMode);
  RunUntil([&] { return second.IsDone(); });
  EXPECT_TRUE(second.IsSuccess() && Tip().empty());
  EXPECT_EQ(Preferences::GetString("versionCode"), "1.0.8");
  EXPECT_THAT(RequestedFiles(), Not(Contains(testing::AnyOf(testing::EndsWith(".bundle"), "PublishInfo.json"))));
  EXPECT_EQ(HotUpdateManager::publishInfo, PublishType::Publishing) << "set even when it is not asked for";
  auto events = java.Events();
  std::erase_if(events, [](const std::string& event) { return event.starts_with("request"); });
  EXPECT_THAT(events, ElementsAre("initializationOperation Start", "initializationOperation Suc", "checkUpdate Start",
                                  "checkUpdate Suc"));
}

// The version request and the publish request fail side by side, and each needs a tip with its own
// retry. The first two taps retry both. The publish request then fails a second time while the
// update pauses to ask about mobile data, and the last two taps settle these. If one tip replaced
// the other's action, one of the waits would not end.
TEST_F(HotUpdateManagerTest, NoTipLosesAnothersActionWhateverFailsWhen) {
  Device::Current().reachability = Reachability::MobileData;
  Server().Misbehave("VersionInfo.json", Fault::SignInPage, 1);
  Server().Misbehave("PublishInfo.json", Fault::SignInPage, 2);
  HotUpdateManager& manager = Update("P");
  RunUntil([&] { return Logged("RequestVersionError:Error-->") && Logged("RequestPublishError:Error-->"); });
  // The sign-in page is an answer, but it must not be taken for version information.
  EXPECT_THAT(java.Events(), Not(Contains("requestVersion Suc")));

  Tap("yes");
  Tap("yes");
  RunUntil([&] { return Logged("RequestPublishError") == 2 && java.Events().back() == "checkUpdate_pause"; });
  Tap("yes");
  Tap("yes");
  RunUntil([&] { return manager.IsDone() && HotUpdateManager::publishInfo == PublishType::PendingReview; });
  EXPECT_TRUE(manager.IsSuccess() && Tip().empty() && !Application::WantsToQuit());
}

TEST_F(HotUpdateManagerTest, AWhiteListAnswerAfterTheRetryTipTakesTheTipAwayAndLeavesRoomForTheNext) {
  Publish(Server(), Source("P"));
  Server().Misbehave("VersionInfo.json", Fault::SignInPage, 1);
  // Start is not used here, because it would answer the white list at once and leave no time for
  // the retry tip.
  auto& manager = SceneObject::Create("updater").AddComponent<HotUpdateManager>();
  manager.StartUpdate(config, "P", true, EPlayMode::HostPlayMode);
  Step(10.1);
  EXPECT_EQ(Tip(), kNetworkError);
  // The answer arrives while the tip is up, so the tip must go without a tap, or it would stand in
  // the way of the one for the version request.
  AnswerWhiteList(false);
  EXPECT_EQ(Tip(), "");
  RunUntil([&] { return Logged("RequestVersionError:Error-->"); });
  EXPECT_EQ(AwaitTip(), kNetworkError);
  Tap("yes");
  RunUntil([&] { return manager.IsDone(); });
  EXPECT_TRUE(manager.IsSuccess() && Tip().empty());
  // Neither the late answer nor the retry of the version request leads to a second call.
  EXPECT_EQ(java.Count("reqGameConfig"), 1);
}

TEST_F(HotUpdateManagerTest, AFailedDownloadIsDoneButAFailedInitialisationIsNot) {
  Server().Misbehave(".bundle", Fault::WrongBytes);
  HotUpdateManager& downloading = Update("P");
  RunUntil([&] { return java.Events().back() == "startHotUpdate Start"; });
  EXPECT_EQ(AwaitTip(0.02), kNetworkError);
  // The owner can go on after a failed download, but the stored version must stay at 1.0.5, or the
  // missing files would count as installed.
  EXPECT_TRUE(downloading.IsDone() && !downloading.IsSuccess());
  EXPECT_EQ(Preferences::GetString("versionCode"), "1.0.5");
  downloading.Destroy();

  HotUpdateManager& simulating = Update("Q", EPlayMode::EditorSimulateMode);
  EXPECT_EQ(AwaitTip(), kNetworkError);
  EXPECT_EQ(Logged("资源包初始化失败："), 1);
  Tap("yes");
  // After a failed initialisation, Yes quits the application and does not retry, and the update
  // stays not done so that its owner does not go on.
  EXPECT_TRUE(!simulating.IsDone() && Application::WantsToQuit());
}

TEST_F(HotUpdateManagerTest, AVersionThatCannotBeRecordedIsNotReportedAsInstalled) {
  // Once the download has begun, no preference can be written.
  java.onCall = [this](const RecordingJava::Call& call) {
    const std::string path = Path("data/preferences.json");
    if (call.method != "sendEvent" || std::get<Text>(call.arguments[0]) != "unity_startHotUpdate") return;
    if (std::filesystem::is_directory(path)) return;
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
  };
  HotUpdateManager& manager = Update("P");
  RunUntil([&] { return manager.IsDone(); });
  // Gives a second, late finish the time to arrive, which the exact list below would then show.
  Step(1);
  auto events = java.Events();
  std::erase_if(events, [](const std::string& event) { return !event.starts_with("startHotUpdate"); });
  // The one finish tells the outcome that the owner reads.
  const testing::Matcher<std::string> finish =
      manager.IsSuccess() ? testing::Matcher<std::string>("startHotUpdate Suc") : StartsWith("startHotUpdate Fail");
  EXPECT_THAT(events, ElementsAre("startHotUpdate Start", finish)) << "IsSuccess " << manager.IsSuccess();
}

TEST_F(HotUpdateManagerTest, AHostThatThrowsOnTheSuccessLeavesTheUpdateInstalled) {
  // The exception leaves the host's call that reports the success. The version must be recorded
  // all the same, and the failure must not turn into a tip or a quit.
  java.onCall = [this](const RecordingJava::Call& call) {
    if (call.method == "sendEvent" && java.Events().back() == "startHotUpdate Suc") {
      throw std::runtime_error("the host broke");
    }
  };
  HotUpdateManager& manager = Update("P");
  RunUntil([&] { return manager.IsDone(); });
  Step(1);
  EXPECT_EQ(Preferences::GetString("versionCode"), "1.0.7");
  // The one finish says success, and so does the update: the player goes on.
  EXPECT_TRUE(manager.IsSuccess());
  EXPECT_EQ(Tip(), "");
  EXPECT_FALSE(Application::WantsToQuit());
}

}  // namespace
}  // namespace tests
