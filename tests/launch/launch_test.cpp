/*
 * Launches the whole sample application against a test server and a recording host, from the first
 * scene to the handover to the game or to a tip that quits. LaunchTest publishes the game and
 * brings the launch up to the white-list query; a test then answers the query, steps time and taps
 * the dialog. The event lists sent to the host are the main evidence of how far a launch got.
 * Changes to the game reach the server only through Republish, and faults have to be set before
 * the step they are meant to hit. Two parameterised suites cover the screen layouts and the ways a
 * launch can fail.
 */
#include "engine/application/preferences.h"
#include "engine/content/resources.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"
#include "hotupdate/game_hot_update.h"
#include "launch/boot.h"
#include "launch/main.h"
#include "sdk/bridge/hx_sdk.h"
#include "support/dialog_test.h"

namespace tests {
namespace {

using launch::Main;
using Events = std::vector<std::string>;

// The left list is taken by value, so extending one of the named lists leaves that list as it was.
Events operator+(Events a, const Events& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Events kUpToInitialisation = {"requestWhitelist Start", "requestWhitelist Suc", "initializationOperation Start"};
// Each list extends the one before it, and objects at namespace scope in one source file are
// initialised from top to bottom, so the order of these definitions matters. The lengths, 3, 5, 6
// and 7 events, also serve the failure rows as points in time.
const Events kUpToVersion = kUpToInitialisation + Events{"initializationOperation Suc", "requestVersion Start"};
const Events kUpToManifest = kUpToVersion + Events{"requestVersion Suc"};
const Events kUpToDownload = kUpToManifest + Events{"checkUpdate Suc"};
const Events kAfterUpdate = {"startHotUpdate Suc", "requestDecryption Start", "requestDecryption Suc"};
/// What the launcher's own error log puts first.
const std::string kLoger = "客户端主动报错，可以忽略：";

/// The host takes every call, but throws on the update's finish.
void ThrowOnTheFinish(RecordingJava& java) {
  // The recorder notes a call before it runs this hook, so the finish event is listed even though
  // the hook throws.
  java.onCall = [](const RecordingJava::Call& call) {
    if (call.method == "sendEvent" && std::get<Text>(call.arguments[0]) == "unity_startHotUpdate") {
      throw JavaError("the host is down");
    }
  };
}

}  // namespace

// Path, Server, java and the game are public because the functions that arrange a failure row work
// on the fixture from outside.
class LaunchTest : public DialogTest {
 public:
  using DialogTest::Path;
  using DialogTest::Server;

  /// Runs up to the white-list query.
  void Begin(const std::string& extraConfig = R"({"useSdk": true})") {
    InstallApplication(extraConfig);
    // A failed assertion leaves only Begin, not the test that called it.
    ASSERT_TRUE(launch::OpenFirstScene());
    Step();
    // The coordinator's object must not exist yet after 1.9 seconds. The last 0.1 completes the
    // two seconds after which the white list is asked for.
    Step(1.9);
    EXPECT_FALSE(SceneObject::Find("HotUpdate"));
    Step(0.1);
  }

  void Launch() {
    Begin();
    AnswerWhiteList(false);
  }

  void Republish() { packed = Publish(Server(), game); }

  // Has to be declared before packed, whose initialiser publishes it; members are initialised in
  // the order of their declaration.
  sample::PackageSource game = sample::GamePackage("1.0.1", key);
  sample::PackedPackage packed = Publish(Server(), game);
  using DialogTest::java;
};

namespace {

TEST_F(LaunchTest, AFirstLaunchUpdatesLoadsAndHandsOver) {
  // A module the runtime does not know costs one logged error, but the launch goes on to the
  // handover.
  game.bundles[0].assets.push_back({"Assets/Other.dll.bytes", R"({"module": "other", "interfaceVersion": 1})"});
  Republish();
  Launch();
  RunUntil(Main::HasHandedOver);
  EXPECT_EQ(java.Events(), kUpToDownload + kAfterUpdate);
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("加载AOT元数据DLL:Other.dll失败, 错误码:UnknownModule")));
  EXPECT_THAT(RequestedFiles(), Contains("VersionInfo.json"));
  // The version is recorded under two keys. The version check looks up the first, and the finish
  // writes the second.
  for (const char* name : {"TZ840_versionCode", "versionCodeTZ840"}) EXPECT_EQ(Preferences::GetString(name), "1.0.1");
  EXPECT_EQ(sdk::HXSdk::ResVersion, "1.0.1");
  for (const char* name : {"HotUpdate", "UIHotUpdate", "TZ840"}) EXPECT_FALSE(SceneObject::Find(name)) << name;

  // The board gets its texture some time after the handover, so the test waits for the texture and
  // not just for the object.
  RunUntil([] { return SceneObject::Find("Board") && SceneObject::Find("Board")->GetComponent<RawImage>()->texture; });
  EXPECT_TRUE(SceneObject::Find("GamePlay") && !SceneObject::Find("Main"));
}

TEST_F(LaunchTest, ABuiltInPackageOfTheServersVersionNeedsNoUpdate) {
  game.version = sample::kApplicationVersion;
  Republish();
  sample::WriteFiles(Path("files/vek/TZ840"), packed.files);
  std::vector<std::string> files;
  // Lists every bundle as built in, which leaves nothing to fetch. The doubled braces are how fmt
  // writes a single one.
  for (const auto& bundle : packed.bundles) {
    files.push_back(fmt::format(R"({{"PackageName": "TZ840", "FileName": "{}"}})", bundle.FileName()));
  }
  Resources::Add("BuildinFileManifest.settings",
                 fmt::format(R"({{"type": "BuildinFileManifest", "BuildinFiles": [{}]}})", fmt::join(files, ",")));
  Begin();
  AnswerWhiteList(true);
  RunUntil(Main::HasHandedOver);
  // The "checkUpdate Suc" event is absent, since the launch goes straight from the version to the
  // finish. A white-listed player is given WhiteVersionInfo.json in place of VersionInfo.json.
  EXPECT_EQ(java.Events(), kUpToManifest + kAfterUpdate);
  EXPECT_THAT(RequestedFiles(), ElementsAre("WhiteVersionInfo.json", "DecryptionInfo.json"));
}

TEST_F(LaunchTest, TheSceneChoosesTheFrameRateButNotHowThePackageIsServed) {
  const auto scene = std::ranges::find(launch::EmbeddedResources(), "Launch.scene", &launch::EmbeddedFile::name);
  std::string text(scene->bytes);
  const std::string main = R"({"type": "Main", "targetFPS": 60})";
  // If the scene no longer holds this exact text, the test has to stop here: replace would throw
  // on a position of npos.
  ASSERT_NE(text.find(main), std::string::npos);
  text.replace(text.find(main), main.size(),
               R"({"type": "Main", "targetFPS": 30, "playMode": "OfflinePlayMode", "useAb": false})");
  Resources::Add("Launch.scene", text);
  Launch();
  EXPECT_EQ(Application::Current().targetFrameRate, 30);
  RunUntil(Main::HasHandedOver);
  // Had the scene's offline mode been obeyed, the version request and the download would be
  // missing from these events.
  EXPECT_EQ(java.Events(), kUpToDownload + kAfterUpdate);
}

TEST_F(LaunchTest, AnUnansweredWhiteListIsAskedAgainAndStartsThePipelineOnce) {
  Begin();
  // The wait for an answer lasts ten seconds: at 9.9 there is no tip, at 10.1 there is.
  Step(9.9);
  EXPECT_EQ(Tip(), "");
  Step(0.2);
  EXPECT_EQ(Tip(), kNetworkError);
  Tap("yes");
  EXPECT_TRUE(SceneObject::Find("connect")->IsVisible());
  // Two queries are out by now, so two answers can arrive. Only the first may start the pipeline,
  // which the count of initialisation events confirms.
  AnswerWhiteList(false);
  AnswerWhiteList(false);
  RunUntil(Main::HasHandedOver);
  EXPECT_EQ(java.Count("reqGameConfig"), 2);
  EXPECT_THAT(java.Events(), Contains("initializationOperation Start").Times(1));
}

TEST_F(LaunchTest, AWhiteListAnswerAfterTheRetryTipTakesTheTipAway) {
  // 5 << 20 is 5,242,880 bytes, or 5 MiB.
  game.bundles.push_back({.name = "big.bundle", .assets = {{"Assets/Big.bytes", std::string(5 << 20, 'x')}}});
  Republish();
  Begin();
  Step(10.1);
  EXPECT_EQ(Tip(), kNetworkError);
  AnswerWhiteList(false);
  EXPECT_EQ(Tip(), "");
  EXPECT_TRUE(SceneObject::Find("connect")->IsVisible());
  RunUntil([] { return SceneObject::Find("downLoad")->IsVisible(); });
  EXPECT_EQ(Tip(), "");
  RunUntil(Main::HasHandedOver);
  EXPECT_EQ(java.Count("reqGameConfig"), 1);
  EXPECT_FALSE(Application::WantsToQuit());
}

TEST_F(LaunchTest, AQuitTipInPlaceOfTheRetryTipStaysWhenTheWhiteListAnswers) {
  Begin();
  Step(10.1);
  // The quit tip has the same text as the retry tip it replaces, so only the effect of the tap
  // tells them apart: it quits instead of asking again.
  hotupdate::GameHotUpdate::Instance().ShowQuitTip();
  AnswerWhiteList(false);
  EXPECT_EQ(Tip(), kNetworkError);
  Tap("yes");
  EXPECT_TRUE(Application::WantsToQuit());
}

TEST_F(LaunchTest, MobileDataIsAskedAboutInThePlayersLanguage) {
  game.bundles.push_back({.name = "big.bundle", .assets = {{"Assets/Big.bytes", std::string(5 << 20, 'x')}}});
  Republish();
  Device::Current().reachability = Reachability::MobileData;
  Device::Current().language = SystemLanguage::TraditionalChinese;
  Launch();
  EXPECT_THAT(AwaitTip(), testing::MatchesRegex("確認使用移動網絡下載[0-9]+\\.[0-9]M資源嗎？"));
  // Nothing of the package's content may be fetched before the player agrees; the version and the
  // manifest may.
  EXPECT_THAT(RequestedFiles(), Not(Contains(testing::EndsWith(".bundle"))));
  Tap("yes");
  EXPECT_THAT(SceneObject::Find("downLoad/bytes")->GetComponent<Label>()->text, StartsWith("0M/"));
  RunUntil(Main::HasHandedOver);
  EXPECT_EQ(java.Events(), kUpToDownload + Events{"checkUpdate_pause"} + kAfterUpdate);
}

TEST_F(LaunchTest, ANewBuildSendsThePlayerToTheStore) {
  std::string opened;
  Application::Current().urlOpener = [&](const std::string& url) { opened = url; };
  // A higher second number means a new build, not a hot update. The launch therefore ends at the
  // store with no finish event.
  Server().Put(sample::kServerFolder, {{"VersionInfo.json", "1.1.0"}});
  Launch();
  EXPECT_THAT(AwaitTip(), StartsWith("A necessary update is available."));
  Tap("yes");
  EXPECT_EQ(opened, "market://details?id=com.example.puzzle");
  EXPECT_TRUE(Application::WantsToQuit());
  EXPECT_EQ(java.Events(), kUpToManifest);
}

TEST_F(LaunchTest, AFailedKeyRequestIsRetriedAndItsReplyNeverShown) {
  Server().Misbehave("DecryptionInfo.json", Fault::Stall, 1);
  Launch();
  // The stalled request has to be out before the ten seconds pass, as they are what makes it time
  // out and brings up the first tip.
  RunUntil([&] { return std::ranges::count(RequestedFiles(), "DecryptionInfo.json") > 0; });
  Step(10);
  // Too few strings, a second element that is no string, and broken JSON. Each reply goes on the
  // server before the tap, because the tap sends the next request.
  for (const char* reply : {R"(["SECRET"])", R"(["SECRET", 1])", R"(["SECRET", "SECRET)"}) {
    Server().Put("/DecryptionInfo.json", reply);
    Tap("yes");
    EXPECT_EQ(AwaitTip(), kNetworkError);
  }
  // Puts a usable reply back. In all there is one timeout, three rejected replies and one success.
  Republish();
  Tap("yes");
  RunUntil(Main::HasHandedOver);
  EXPECT_THAT(java.Events(), Contains("requestDecryption Fail TimedOut-->"));
  EXPECT_THAT(java.Events(),
              Contains("requestDecryption Fail Error-->The reply is not an array of two strings").Times(3));
  // Neither count can be negative, so a sum of 0 means that neither the rejected replies nor the
  // real key were logged.
  EXPECT_EQ(Logged("SECRET") + Logged(game.key), 0);
}

TEST_F(LaunchTest, AHostThatThrowsOnTheFinishChangesNothingOfIt) {
  ThrowOnTheFinish(java);
  Launch();
  RunUntil(Main::HasHandedOver);
  EXPECT_EQ(java.Events(), kUpToDownload + kAfterUpdate);
}

struct ScreenRow {
  const char* name;
  Vec2 size;
};

class SampleLayoutTest : public LaunchTest, public testing::WithParamInterface<ScreenRow> {};

/// Where on the screen a rectangle of a canvas is drawn.
Rect OnScreen(const std::string& path) {
  const auto& rect = *SceneObject::Find(path)->GetComponent<UiRect>();
  const Pose pose = rect.WorldPose();
  // Two opposite corners describe the drawn rectangle as long as it is not rotated.
  const Vec3 min = pose.ToOuter(Vec3{rect.LocalRect().min.x, rect.LocalRect().min.y, 0});
  const Vec3 max = pose.ToOuter(Vec3{rect.LocalRect().max.x, rect.LocalRect().max.y, 0});
  return {min.XY(), max.XY()};
}

TEST_P(SampleLayoutTest, ShowsAllOfTheSampleWithinTheScreenAndTheDesignArea) {
  const Rect screen{{}, GetParam().size};
  Screen::Current().size = screen.max;
  Launch();
  RunUntil([] { return SceneObject::Find("Board") && SceneObject::Find("Board")->GetComponent<RawImage>()->texture; });
  Step(0.2);
  const Rect panel = OnScreen("UINode");
  for (const char* element : {"Title", "Board", "Face", "Version", "Answer"}) {
    const Rect rect = OnScreen(std::string("UINode/") + element);
    // An element has to fit the physical screen as well as UINode's rectangle; either one can be
    // the tighter limit, depending on the screen's proportions.
    for (const Rect& room : {screen, panel}) {
      EXPECT_TRUE(room.Contains(rect.min) && room.Contains(rect.max))
          << fmt::format("{} from ({}, {}) to ({}, {}) is outside ({}, {}) to ({}, {})", element, rect.min.x,
                         rect.min.y, rect.max.x, rect.max.y, room.min.x, room.min.y, room.max.x, room.max.y);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    , SampleLayoutTest,
    testing::Values(ScreenRow{"PortraitPhone", {540, 1170}}, ScreenRow{"ShortPortraitPhone", {480, 800}},
                    ScreenRow{"SmallPortraitTablet", {540, 860}}, ScreenRow{"PortraitSixteenToTen", {800, 1280}},
                    ScreenRow{"PortraitTablet", {768, 1024}}, ScreenRow{"Square", {600, 600}},
                    ScreenRow{"LandscapeTablet", {1024, 768}}, ScreenRow{"ShortLandscapePhone", {1360, 800}},
                    ScreenRow{"LandscapePhone", {1170, 540}}),
    RowName());

// One way for a launch to fail, with the events and the log line it must leave behind.
struct FailureRow {
  const char* name;
  // Runs before Begin, so the fault is in place when the application is installed and started.
  std::function<void(LaunchTest&)> arrange;
  /// Regular expressions for every event, in order: a row that finishes lists one finish, the true one.
  Events events;
  /// What the one error line of the failure holds; empty if nothing is an error.
  std::string logged;
  // Set where bundle downloads keep failing. The test then waits for the first bundle request
  // before it looks for the tip, and passes AwaitTip 0.02 in place of 0.0005.
  bool waitsForRetries = false;
  /// Without a dialog there is no tip, and the application quits at once.
  bool hasDialog = true;
};

class LaunchFailureTest : public LaunchTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(LaunchFailureTest, EndsInOneReportAndATipThatQuits) {
  const FailureRow& row = GetParam();
  row.arrange(*this);
  Begin();
  // A launch that fails before it asks gets no answer.
  if (java.Count("reqGameConfig") > 0) AnswerWhiteList(false);
  if (row.waitsForRetries) RunUntil([&] { return Value(RequestedFiles(), Contains(testing::EndsWith(".bundle"))); });
  if (row.hasDialog) EXPECT_EQ(AwaitTip(row.waitsForRetries ? 0.02 : 0.0005), kNetworkError);
  // Twenty more seconds give a second report, a second log line or an unasked quit the chance to
  // appear.
  Step(20);

  std::vector<testing::Matcher<std::string>> events;
  // MatchesRegex has to match the whole event, so a pattern for a variable ending needs its ".*",
  // and literal parentheses are escaped.
  for (const std::string& pattern : row.events) events.emplace_back(testing::MatchesRegex(pattern));
  EXPECT_THAT(java.Events(), testing::ElementsAreArray(events));

  // One failure is one line of the launcher's log, and so one crash report.
  std::vector<std::string> lines = Errors();
  // Only lines with the expected text are kept. An empty text is found in every line, so nothing
  // is dropped then, and the check below demands a log without errors.
  std::erase_if(lines, [&](const std::string& line) { return line.find(row.logged) == line.npos; });
  if (row.logged.empty()) {
    EXPECT_THAT(lines, IsEmpty());
  } else {
    EXPECT_THAT(lines, ElementsAre(StartsWith(kLoger)));
  }

  EXPECT_FALSE(Main::HasHandedOver());
  // With a dialog the application has to wait for the tap; without one it must have quit already.
  if (row.hasDialog) {
    EXPECT_FALSE(Application::WantsToQuit());
    Tap("yes");
  }
  EXPECT_TRUE(Application::WantsToQuit());
}

auto Misbehaving(const char* suffix, Fault fault) {
  // The closure keeps the suffix as a bare pointer, so the text must outlive the table, as a
  // string literal does.
  return [=](LaunchTest& test) { test.Server().Misbehave(suffix, fault); };
}

// A plain function pointer takes only lambdas without captures, and it also fixes the type of
// their auto parameter.
auto WithGame(void (*change)(sample::PackageSource&)) {
  return [=](LaunchTest& test) {
    change(test.game);
    test.Republish();
  };
}

/// Nothing to update: the application ships the server's version.
void ShipTheServersVersion(LaunchTest& test) {
  // The bundles are not listed in a BuildinFileManifest.settings here. The update finishes without
  // a download, yet the bundles still have to be fetched when they are loaded.
  test.game.version = sample::kApplicationVersion;
  test.Republish();
  sample::WriteFiles(test.Path("files/vek/TZ840"), test.packed.files);
}

/// Once the host has heard that many events, no preference can be written.
void LockPreferencesAt(LaunchTest& test, std::size_t events) {
  test.java.onCall = [&test, events](const RecordingJava::Call&) {
    const std::string path = test.Path("data/preferences.json");
    // The hook runs on every host call, and several calls can come while the event count stands
    // still. The directory check keeps it from replacing the path twice.
    if (test.java.Events().size() != events || std::filesystem::is_directory(path)) return;
    std::filesystem::remove(path);
    // A directory in the file's place makes the next write fail. With 5 events, that is right
    // after "requestVersion Start", the write that fails is the version check storing the local
    // version.
    std::filesystem::create_directory(path);
  };
}

// A row's event list shows how far the launch got. Rows that end in kAfterUpdate fail after a
// successful finish was reported, so no failed finish may follow it.
const FailureRow kFailures[] = {
    {"Initialisation", [](LaunchTest& test) { ReplaceFile(test.Path("data/vek"), "no folder"); },
     kUpToInitialisation + Events{"initializationOperation Fail .*data/vek.*", "startHotUpdate Fail"},
     "TZ840资源包初始化失败："},
    {"VersionUnavailable", Misbehaving("VersionInfo.json", Fault::Unavailable),
     kUpToVersion + Events{"requestVersion Fail Error-->HTTP 503"}, "RequestVersionError:Error-->"},
    {"VersionIsASignInPage", Misbehaving("VersionInfo.json", Fault::SignInPage),
     kUpToVersion + Events{"requestVersion Fail Error-->The reply is not .*"}, "RequestVersionError:Error-->"},
    {"Manifest", Misbehaving(".bytes", Fault::WrongBytes),
     kUpToManifest + Events{"checkUpdate Fail Failed to verify.*", "startHotUpdate Fail"},
     "热更新失败，资源错误，请退出游戏后重新启动"},
    {"NoNetwork", [](LaunchTest&) { Device::Current().reachability = Reachability::None; }, kUpToDownload, ""},
    {"Download", Misbehaving(".bundle", Fault::Unavailable),
     kUpToDownload + Events{"startHotUpdate Fail Failed to download file : .*"}, "TZ840资源下载失败：", true},
    {"HostThatThrowsOnTheFailure",
     [](LaunchTest& test) {
       // Two faults in one launch: the download fails, and the host throws when told so. There
       // must still be one finish and one error line.
       test.Server().Misbehave(".bundle", Fault::Unavailable);
       ThrowOnTheFinish(test.java);
     },
     kUpToDownload + Events{"startHotUpdate Fail Failed to download file : .*"}, "TZ840资源下载失败：", true},
    {"LateDownload",
     [](LaunchTest& test) {
       // The bundles are neither built in nor to be had.
       ShipTheServersVersion(test);
       test.Server().Misbehave(".bundle", Fault::Unavailable);
     },
     kUpToManifest + kAfterUpdate, "Failed to download file : ", true},
    {"UnwritablePreferences", [](LaunchTest& test) { LockPreferencesAt(test, kUpToVersion.size()); },
     kUpToManifest + Events{"startHotUpdate Fail .*preferences.json.*"}, "preferences.json"},
    {"UnwritableRecordOfTheVersion",
     [](LaunchTest& test) {
       // The checker finds its key, and there is nothing to download: only the finish writes.
       ShipTheServersVersion(test);
       // Written before the lock is set, so the version check finds its key and has no need to
       // write.
       ReplaceFile(test.Path("data/preferences.json"), R"({"TZ840_versionCode": "1.0.0"})");
       LockPreferencesAt(test, kUpToManifest.size());
     },
     kUpToManifest + Events{"startHotUpdate Fail .*preferences.json.*"}, "preferences.json"},
    {"ThrowingHost",
     [](LaunchTest& test) {
       // The counter lives in the closure, hence mutable, and numbers the exceptions.
       test.java.onCall = [&test, throws = 0](const RecordingJava::Call& call) mutable {
         // The first event beyond the six of kUpToManifest is "checkUpdate Suc", so that one
         // throws number 1. The finish reports number 1 and throws number 2 itself, which must not
         // replace the first message.
         if (call.method == "sendEvent" && test.java.Events().size() > kUpToManifest.size()) {
           throw JavaError(fmt::format("the host is down ({})", ++throws));
         }
       };
     },
     kUpToDownload + Events{"startHotUpdate Fail the host is down \\(1\\)"}, "the host is down (1)"},
    {"NoMetadata", WithGame([](auto& game) { game.bundles[0].assets[0].path = "Assets/Elsewhere.bytes"; }),
     kUpToDownload + kAfterUpdate, "mscorlib.dll cannot be loaded"},
    {"WrongKey", [](LaunchTest& test) { test.Server().Put("/DecryptionInfo.json", R"(["short", "short"])"); },
     kUpToDownload + kAfterUpdate, "GameFramework.RunTime.dll cannot be loaded"},
    {"TamperedCode", WithGame([](auto& game) { game.bundles[1].assets[2].bytes[100] ^= 1; }),
     kUpToDownload + kAfterUpdate, "Common_Zelmor.CommonConfig.RunTime.dll: the signature"},
    {"UnloadableGamePlay", WithGame([](auto& game) { game.bundles[2].assets[0].bytes = "no template"; }),
     kUpToDownload + kAfterUpdate, "GamePlay cannot be loaded"},
    {.name = "FailingCoordinator",
     .arrange = [](LaunchTest&) { Resources::Add("UIHotUpdate.object", R"({"name": "UIHotUpdate"})"); },
     .events = {"startHotUpdate Fail .*UIHotUpdate.*"},
     .logged = "UIHotUpdate",
     .hasDialog = false},
    {"NoCoordinator",
     [](LaunchTest&) { Resources::Add("HotUpdate.object", R"({"name": "HotUpdate"})"); },
     {},
     "the template lacks a GameHotUpdate"},
};

INSTANTIATE_TEST_SUITE_P(, LaunchFailureTest, testing::ValuesIn(kFailures), RowName());

}  // namespace
}  // namespace tests
