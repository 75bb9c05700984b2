#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "content/sample_game.h"
#include "engine/core/json.h"
#include "engine/web/web_request.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace tests {
namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

/// The real executable, in real time.
class PlayerTest : public EngineTest {
 protected:
  PlayerTest() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    sample::WriteFiles(Path("app"), application);
  }

  std::unique_ptr<Process> Launch(const Words& options = {}, const std::string& input = "",
                                  const std::string& data = "data") {
    Words command = {LAUNCHER, "--app", Path("app"), "--data", Path(data), "--language", "en"};
    command.insert(command.end(), options.begin(), options.end());
    return std::make_unique<Process>(command, input, Path(data));
  }

  static void ExpectGame(Process& launcher, const std::string& version) {
    EXPECT_EQ(launcher.Wait(), 0) << launcher.Log();
    EXPECT_THAT(launcher.Output(), testing::AllOf(HasSubstr("\nGame started\n"), HasSubstr("Resources " + version)));
  }

  static void AwaitOutput(const Process& process, const std::string& text) {
    RunUntil([&] { return process.Output().find(text) != std::string::npos; });
  }

  /// The packer's command for the application in the folder, with key files in "keys".
  Words Packer(const std::string& bundleKey = "bundle.json", const std::string& application = "packed/app",
               const std::string& signingKey = "signing.pem") const {
    return {SAMPLE_SERVER,  Path(application),        "--signing-key", Path("keys/" + signingKey),
            "--bundle-key", Path("keys/" + bundleKey)};
  }

  /// Runs the packer a first time, so that it writes its keys and its application. Gives what it printed and the
  /// options of its port.
  std::pair<std::string, Words> PublishFirst() {
    Process first(Packer(), "", Path("packed/first"));
    EXPECT_EQ(first.Wait(), 0) << first.Log();
    const std::string serving = first.Output();
    return {serving, {"--port", std::to_string(std::stoi(serving.substr(serving.rfind(':') + 1)))}};
  }

  const sample::SigningKey key;
  const sample::Files application = sample::ApplicationFiles(Server().Url(), key);
  sample::PackageSource game = sample::GamePackage("1.0.1", key);
  const sample::PackedPackage packed = Publish(Server(), game);
};

TEST_F(PlayerTest, ARelaunchFetchesOnlyWhatHasChanged) {
  ExpectGame(*Launch(), "1.0.1");
  Server().TakeRequests();
  ExpectGame(*Launch(), "1.0.1");
  EXPECT_THAT(RequestedFiles(), ElementsAre("WhiteVersionInfo.json", "DecryptionInfo.json"));

  game.version = "1.0.2";
  game.bundles[3].assets.push_back({"Assets/New.txt", "new"});
  const auto patch = Publish(Server(), game);
  ExpectGame(*Launch(), "1.0.2");
  EXPECT_THAT(RequestedFiles(),
              ElementsAre("WhiteVersionInfo.json", "PackageManifest_TZ840_1.0.2.hash", patch.manifestFileName,
                          patch.bundles[3].FileName(), "DecryptionInfo.json"));
}

TEST_F(PlayerTest, KilledInAnyPhaseOfAnUpdateItRunsThePublishedVersionNextTime) {
  std::vector<std::unique_ptr<Process>> survivors;
  for (const std::string& file :
       Words{"Info.json", ".hash", ".bytes", packed.bundles[3].FileName(), "DecryptionInfo.json"}) {
    Server().Misbehave(file, Fault::Stall, 1);
    const std::string data = "data" + file;
    const auto victim = Launch({}, "", data);
    RunUntil(
        [&] { return std::ranges::any_of(RequestedFiles(), [&](const auto& name) { return name.ends_with(file); }); });
    std::this_thread::sleep_for(100ms);
    victim->Signal(SIGKILL);
    EXPECT_EQ(victim->Wait(), 128 + SIGKILL);
  }
  for (const auto& folder : std::filesystem::directory_iterator(Path(""))) {
    const std::string name = folder.path().filename();
    if (folder.is_directory() && name.starts_with("data")) survivors.push_back(Launch({}, "", name));
  }
  ASSERT_EQ(survivors.size(), 5U);
  for (const auto& survivor : survivors) ExpectGame(*survivor, "1.0.1");
}

/// Launchers that shared a data directory would share each bundle's download. One holds it until it ends, however it
/// ends; launchers on other data directories run beside it.
TEST_F(PlayerTest, ALauncherHoldsItsDataDirectoryWhileItRuns) {
  Server().Misbehave(".bundle", Fault::Stall, 1);
  const auto holder = Launch();
  AwaitOutput(*holder, "%\n");
  RequestedFiles();
  // The last --data counts, so that this one's output goes beside a folder of its own.
  const auto second = Launch({"--data", Path("data")}, "", "second");
  EXPECT_EQ(second->Wait(), 1);
  EXPECT_THAT(second->Log(), HasSubstr("The data directory " + Path("data") + " is held by another launcher"));
  EXPECT_EQ(second->Output(), "");
  EXPECT_THAT(RequestedFiles(), Not(Contains("WhiteVersionInfo.json"))) << "which a launch asks for first";

  ExpectGame(*Launch({}, "", "beside"), "1.0.1");
  holder->Signal(SIGKILL);
  EXPECT_EQ(holder->Wait(), 128 + SIGKILL);
  ExpectGame(*Launch({"--data", Path("data")}, "", "next"), "1.0.1");
}

/// A data directory that cannot be written to, as on a file system that the system has remounted read-only after an
/// error, still runs the version that its cache holds: no other launcher can write there either.
TEST_F(PlayerTest, ADataDirectoryThatCannotBeWrittenToRunsTheVersionItHolds) {
  ExpectGame(*Launch(), "1.0.1");
  Words command = {LAUNCHER, "--app", Path("app"), "--data", Path("data"), "--language", "en"};
  if (::geteuid() == 0) {
    // Root writes anywhere; a user of its own may write nothing in there.
    std::filesystem::permissions(Path(""), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  Process({"chmod", "-R", "a-w", Path("data")}, "", Path("chmod")).Wait();
  Process launcher(command, "", Path("read-only"));
  ExpectGame(launcher, "1.0.1");
  Process({"chmod", "-R", "u+w", Path("data")}, "", Path("chmod")).Wait();
}

/// A data directory that may be searched but not listed, as one with no right to read it, is run from by the names of
/// its files: holding it needs no right that the rest of the launch does without.
TEST_F(PlayerTest, ADataDirectoryThatCannotBeListedRunsTheVersionItHolds) {
  ExpectGame(*Launch(), "1.0.1");
  Words command = {LAUNCHER, "--app", Path("app"), "--data", Path("data"), "--language", "en"};
  if (::geteuid() == 0) {
    // Root reads anywhere; a user of its own may only search the directory.
    std::filesystem::permissions(Path(""), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    Process({"chmod", "-R", "a+rX", Path("data")}, "", Path("chmod")).Wait();
    command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  std::filesystem::permissions(Path("data"), std::filesystem::perms::all, std::filesystem::perm_options::remove);
  std::filesystem::permissions(Path("data"), std::filesystem::perms::owner_exec | std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  Process launcher(command, "", Path("unlisted"));
  ExpectGame(launcher, "1.0.1");
  std::filesystem::permissions(Path("data"), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

TEST_F(PlayerTest, TheTerminalShowsTheTipAndTakesItsAnswer) {
  const Words mobile = {"--headless", "--network", "mobile", "--language", "zh-Hans"};
  const auto agreeing = Launch(mobile, "maybe\nyes", "a"), refusing = Launch(mobile, "no\n", "b"),
             mute = Launch(mobile, "", "c");
  ExpectGame(*agreeing, "1.0.1");
  EXPECT_THAT(agreeing->Output(), HasSubstr("M\n0%\n"));
  for (Process* launcher : {refusing.get(), mute.get()}) {
    EXPECT_EQ(launcher->Wait(), 1);
    EXPECT_THAT(launcher->Output(),
                testing::MatchesRegex("v1.0.0\n提示\n确认使用移动网络下载[0-9.]+M资源吗？\n确认\n取消\n"));
  }
}

TEST_F(PlayerTest, InputThatEndsWhileAButtonWaitsQuitsUnfinishedAndSaysWhy) {
  // The game's scenes wait for a tap of their own.
  for (sample::AssetSource& asset : game.bundles[2].assets) {
    if (!asset.path.ends_with(".scene")) continue;
    Json scene = Json::parse(asset.bytes);
    scene["objects"].push_back(Json::parse(R"({"name": "Menu", "components": [{"type": "Canvas"}],
        "children": [{"name": "play", "components": [{"type": "UiRect"}, {"type": "Button"}]}]})"));
    asset.bytes = scene.dump();
  }
  Publish(Server(), game);
  const auto atTheTip = Launch({"--headless", "--network", "mobile"}, "", "tip"),
             inTheGame = Launch({"--headless"}, "", "game");
  for (Process* launcher : {atTheTip.get(), inTheGame.get()}) {
    EXPECT_EQ(launcher->Wait(), 1);
    EXPECT_THAT(launcher->Log(), HasSubstr("Standard input has ended while a button waits"));
  }
  EXPECT_THAT(inTheGame->Output(), HasSubstr("\nGame started\n"));
}

TEST_F(PlayerTest, ASignalQuitsCleanlyInTheMiddleOfAStalledDownload) {
  Server().Misbehave(".bundle", Fault::Stall);
  for (const int signal : {SIGINT, SIGTERM}) {
    const auto launcher = Launch();
    AwaitOutput(*launcher, "%\n");
    launcher->Signal(signal);
    EXPECT_EQ(launcher->Wait(), 1) << launcher->Log();
  }
}

TEST_F(PlayerTest, BadInputIsNamedAndHasItsExitStatus) {
  struct Row {
    Words options;
    sample::Files files;
    int status;
    std::string named;
  };
  // A drive that is not mounted leaves its mount point empty, and the links to folders on it dangling.
  std::filesystem::create_directories(Path("drive"));
  std::filesystem::create_symlink(Path("drive/data"), Path("unmounted"));
  std::filesystem::create_symlink(Path("drive/share"), Path("share"));
  sample::Files bare = application;
  bare.erase("resources/ChannelSDKConfig.json");
  sample::WriteFiles(Path("bare"), bare);
  for (const Row& row :
       std::vector<Row>{{{"--screen", "wide"}, {}, 2, "--screen"},
                        {{"--network", "satellite"}, {}, 2, "--network"},
                        {{"--unknown"}, {}, 2, "--unknown"},
                        {{"--app", Path("nowhere")}, {}, 2, "nowhere/app.json"},
                        {{}, {{"app.json", "{"}}, 2, "app.json"},
                        {{}, {{"app.json", R"({"identifier": "a", "buildId": "b"})"}}, 2, "codeSigningKey"},
                        {{}, {{"signing_key.pem", "no key"}}, 2, "signing_key.pem"},
                        {{}, {{"resources/ChannelConfig.json", "[]"}}, 2, "ChannelConfig"},
                        {{}, {{"resources/ChannelSDKConfig.json", "{}"}}, 2, "ChannelSDKConfig"},
                        {{"--app", Path("bare")},
                         {},
                         2,
                         Path("bare/resources/ChannelSDKConfig.json") + " is missing: it must give hx_product"},
                        {{"--data", Path("app/not_a_folder")}, {{"not_a_folder", ""}}, 2, "not_a_folder"},
                        {{"--data", Path("unmounted")},
                         {},
                         2,
                         fmt::format("The data directory {} is a link to {}, which is not there", Path("unmounted"),
                                     Path("drive/data"))},
                        {{"--data", Path("unmounted") + "/"},
                         {},
                         2,
                         fmt::format("The data directory {} is a link to {}, which is not there", Path("unmounted"),
                                     Path("drive/data"))},
                        {{"--data", Path("share/launcher")},
                         {},
                         2,
                         fmt::format("The data directory {} lies under {}, a link to {}, which is not there",
                                     Path("share/launcher"), Path("share"), Path("drive/share"))},
                        {{}, {{"resources/BuildinFileManifest.settings", "[]"}}, 2, "BuildinFileManifest"}}) {
    sample::WriteFiles(Path("app"), application);
    sample::WriteFiles(Path("app"), row.files);
    const auto launcher = Launch(row.options);
    EXPECT_EQ(launcher->Wait(), row.status) << row.named;
    EXPECT_THAT(launcher->Log(), HasSubstr(row.named));
  }
  EXPECT_THAT(std::vector(std::filesystem::directory_iterator(Path("drive")), {}), IsEmpty())
      << "nothing is made on the mount point";
}

TEST_F(PlayerTest, AClickOnTheTipInARealWindowLeadsToTheGame) {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  // The graphics driver neither frees what it takes nor shows the sanitizer its locks.
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
  Process display({"Xvfb", "-displayfd", "1", "-screen", "0", "960x540x24", "-nolisten", "tcp", "-noreset"}, "",
                  Path("display"));
  AwaitOutput(display, "\n");
  ::setenv("DISPLAY", fmt::format(":{}", std::stoi(display.Output())).c_str(), 1);

  const auto launcher = Launch({"--network", "mobile", "--screen", "960x540"});
  RunUntil([&] {
    Process({"xdotool", "mousemove", "575", "352", "click", "1"}, "", Path("mouse")).Wait();
    return !launcher->Output().empty();
  });
  launcher->Signal(SIGTERM);
  EXPECT_EQ(launcher->Wait(), 0) << launcher->Log();
  EXPECT_EQ(launcher->Output(), "Game started\n");
  display.Signal(SIGTERM);
  display.Wait();
}

TEST_F(PlayerTest, ThePackerRefusesToPublishWhatTheInstalledApplicationCannotRun) {
  struct Row {
    const char* name;
    /// Of a first run, which writes the application, and of the run that publishes to it.
    Words first, then;
    const char* named;
  };
  // The application pads an initialisation vector to 16 characters, not bytes.
  sample::WriteFiles(Path("keys"), {{"wide.json", R"(["0123456789abcdef", "\u00e90123456789abcd"])"}});
  const Words keys = {"--signing-key", Path("keys/signing.pem"), "--bundle-key", Path("keys/bundle.json")};
  Words otherKey = keys;
  otherKey[1] = Path("keys/other.pem");
  const Words wideKey = {"--bundle-key", Path("keys/wide.json")}, newMinor = {"--version", "1.1.0"};
  for (const Row& row :
       {Row{"an initialisation vector of 15 characters", {}, wideKey, "16 ASCII characters"},
        Row{"another signing key", keys, otherKey, "signing_key.pem"}, Row{"another port", keys, keys, "defaultUrl"},
        Row{"another minor version", {}, newMinor, "only 1.0.x"}}) {
    SCOPED_TRACE(row.name);
    const std::string folder = Path(fmt::format("packed/{}", row.name));
    if (!row.first.empty()) {
      Words command = {SAMPLE_SERVER, folder + "/app"};
      command.insert(command.end(), row.first.begin(), row.first.end());
      ASSERT_EQ(Process(command, "", folder + "/first").Wait(), 0);
    }
    Words command = {SAMPLE_SERVER, folder + "/app"};
    command.insert(command.end(), row.then.begin(), row.then.end());
    Process packer(command, "", folder + "/then");
    EXPECT_NE(packer.Wait(), 0) << packer.Log();
    EXPECT_THAT(packer.Output(), Not(HasSubstr("Serving"))) << packer.Log();
    EXPECT_THAT(packer.Log(), HasSubstr(row.named));
  }
}

TEST_F(PlayerTest, ThePackerPublishesTheNextVersionWithTheKeysAndPortOfTheFirst) {
  const auto [serving, port] = PublishFirst();
  Words command = Packer();
  command.insert(command.end(), port.begin(), port.end());
  command.insert(command.end(), {"--version", "1.0.2"});
  Process next(command, "", Path("packed/next"));
  EXPECT_EQ(next.Wait(), 0) << next.Log();
  EXPECT_EQ(next.Output(), serving);
  EXPECT_THAT(next.Log(), HasSubstr("is left as it is"));
}

TEST_F(PlayerTest, ThePackerPublishesAVersionAgainOnlyWithTheSameFiles) {
  const auto [serving, port] = PublishFirst();
  struct Row {
    const char* name;
    const char* bundleKey;
    const char* version;
    bool isRefused;
    /// The copies that took a version keep it, whichever folder the application that they run was written to.
    const char* application = "packed/app";
    /// Or whichever path leads the packer to the signing key's file.
    const char* signingKey = "signing.pem";
  };
  std::filesystem::create_symlink("signing.pem", Path("keys/link.pem"));
  // With another bundle key, the copies that took a version could not decrypt the bundles that they keep of it.
  for (const Row& row :
       {Row{"the same game again", "bundle.json", "1.0.1", false},
        Row{"another bundle key", "other.json", "1.0.1", true},
        Row{"the next version with that key", "other.json", "1.0.2", false},
        Row{"the first key again, for the application written anew", "bundle.json", "1.0.2", true, "packed/anew/app"},
        Row{"the first key again, through a link to its file", "bundle.json", "1.0.2", true, "packed/linked/app",
            "link.pem"}}) {
    SCOPED_TRACE(row.name);
    Words command = Packer(row.bundleKey, row.application, row.signingKey);
    command.insert(command.end(), port.begin(), port.end());
    command.insert(command.end(), {"--version", row.version});
    Process again(command, "", Path(fmt::format("packed/{}", row.name)));
    EXPECT_EQ(again.Wait(), row.isRefused ? 1 : 0) << again.Log();
    EXPECT_EQ(again.Output(), row.isRefused ? "" : serving) << again.Log();
    if (row.isRefused) {
      EXPECT_THAT(again.Log(), testing::AllOf(HasSubstr("code.bundle"), HasSubstr("the next version")));
    }
  }
}

/// A game's packer is a copy of the sample's with the lines at its top changed: what it prints and the application that
/// it writes are the game's own.
TEST_F(PlayerTest, ACopyOfThePackerWithItsFirstLinesChangedNamesItsOwnGame) {
  Words command = Packer();
  command[0] = COPIED_PACKER;
  Process copy(command, "", Path("packed/copy"));
  EXPECT_EQ(copy.Wait(), 0) << copy.Log();
  EXPECT_THAT(copy.Output(), StartsWith("Serving the copied game at http://127.0.0.1:"));
  const Json app = ParseJson(ReadFile(Path("packed/app/app.json")), "app.json");
  EXPECT_EQ(app.value("identifier", ""), "com.example.copy");
  EXPECT_EQ(app.value("buildId", ""), "copied build");
}

/// Packers that start together with one signing key each check what the other published: both versions are final, or
/// one version is published once.
TEST_F(PlayerTest, PackersAtOnceOnOneSigningKeyRecordEachVersionOrRefuseItWithOtherContent) {
  PublishFirst();
  struct Row {
    const char* name;
    /// Of the two packers.
    std::array<const char*, 2> versions, bundleKeys;
  };
  for (const Row& row : {Row{"two versions", {"1.0.2", "1.0.3"}, {"bundle.json", "bundle.json"}},
                         Row{"one version with other content", {"1.0.4", "1.0.4"}, {"bundle.json", "other.json"}}}) {
    SCOPED_TRACE(row.name);
    std::vector<std::unique_ptr<Process>> packers;
    for (const std::size_t i : {0U, 1U}) {
      const std::string folder = fmt::format("packed/{}/{}", row.name, i);
      Words command = Packer(row.bundleKeys.at(i), folder + "/app");
      command.insert(command.end(), {"--version", row.versions.at(i)});
      packers.push_back(std::make_unique<Process>(command, "", Path(folder)));
    }
    std::vector<std::string> served;
    for (const std::size_t i : {0U, 1U}) {
      Process& packer = *packers[i];
      if (packer.Wait() == 0) {
        served.emplace_back(row.versions.at(i));
      } else {
        EXPECT_EQ(packer.Output(), "");
        EXPECT_THAT(packer.Log(), HasSubstr("with other content")) << packer.Log();
      }
    }
    EXPECT_EQ(served.size(), row.versions[0] == std::string(row.versions[1]) ? 1U : 2U);
    for (const std::string& version : served) {
      Words command = Packer("later.json", fmt::format("packed/{}/later/app", row.name));
      command.insert(command.end(), {"--version", version});
      Process later(command, "", Path(fmt::format("packed/{}/later {}", row.name, version)));
      EXPECT_EQ(later.Wait(), 1) << version << " went out without its record: " << later.Log();
    }
  }
}

/// A version is final once a copy may have taken it, which is as soon as the packer serves it; so a packer that is
/// killed while it serves has recorded what it served. This one serves until its input, a pipe that the test holds
/// open, ends.
TEST_F(PlayerTest, APackerKilledWhileItServesHasRecordedWhatItServed) {
  const auto [serving, port] = PublishFirst();
  const std::string input = Path("packed/serving.fifo");
  ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
  const int held = ::open(input.c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  Words command = {"bash", "-c", R"(exec "${@:2}" < "$1")", "bash", input};
  for (const std::string& word : Packer("bundle.json", "packed/stalled/app")) command.push_back(word);
  command.insert(command.end(), port.begin(), port.end());
  command.insert(command.end(), {"--version", "1.0.2"});
  Process stalled(command, "", Path("packed/stalled"));
  const auto servedVersion = [&, &port = port] {
    WebRequest request(fmt::format("http://127.0.0.1:{}{}/VersionInfo.json", port[1], sample::kServerFolder));
    request.Send();
    RunUntil([&] { return request.IsDone(); });
    return request.Body();
  };
  RunUntil([&] { return servedVersion() == "1.0.2"; });
  stalled.Signal(SIGKILL);
  EXPECT_EQ(stalled.Wait(), 128 + SIGKILL);
  ::close(held);

  command = Packer("later.json", "packed/later/app");
  command.insert(command.end(), {"--version", "1.0.2"});
  Process later(command, "", Path("packed/later"));
  EXPECT_EQ(later.Wait(), 1) << later.Log();
  EXPECT_THAT(later.Log(), HasSubstr("with other content"));
}

/// Only packers with the same signing key wait for each other: a lock that another program holds on the key's file or
/// its folder, as a launcher does on its data directory, holds no packer up. A run that cannot write its application
/// has served nothing, so its version may go out with other files once the application is mended.
TEST_F(PlayerTest, APackerWaitsOnlyForPackersAndRecordsOnlyWhatItCanServe) {
  const auto [serving, port] = PublishFirst();
  File folder(Path("keys"), File::Mode::Read), key(Path("keys/signing.pem"), File::Mode::Read);
  ASSERT_TRUE(folder.TryLock());
  ASSERT_TRUE(key.TryLock());
  sample::WriteFiles(Path("packed"), {{"taken", "a file where the folder should be"},
                                      {"unwritable/app/resources", "a file where a folder should be"}});
  struct Row {
    const char* application;
    const char* bundleKey;
    int status;
  };
  for (const Row& row : {Row{"packed/taken/app", "typo.json", 1}, Row{"packed/unwritable/app", "other typo.json", 1},
                         Row{"packed/mended/app", "bundle.json", 0}}) {
    Words command = Packer(row.bundleKey, row.application);
    command.insert(command.end(), {"--version", "1.0.2"});
    Process packer(command, "", Path(fmt::format("packed/run {}", row.bundleKey)));
    EXPECT_EQ(packer.Wait(), row.status) << row.application << ": " << packer.Log();
    EXPECT_THAT(packer.Log(), Not(HasSubstr("Waiting")));
  }
}

/// Packers of two users take turns at a record in a folder that both may write to, though the lock file beside the
/// record is the first user's and the second may only read it.
TEST_F(PlayerTest, PackersOfTwoUsersTakeTurnsAtTheRecord) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user is needed";
  const auto [serving, port] = PublishFirst();
  std::filesystem::permissions(Path(""), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  Process({"chmod", "-R", "a+rwX", Path("keys"), Path("packed")}, "", Path("chmod")).Wait();
  Process({"chmod", "644", Path("keys/signing.pem.published.lock")}, "", Path("chmod")).Wait();
  auto held = std::make_unique<File>(Path("keys/signing.pem.published.lock"), File::Mode::Read);
  ASSERT_TRUE(held->TryLock());
  Words command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  for (const std::string& word : Packer("bundle.json", "packed/other/app")) command.push_back(word);
  command.insert(command.end(), {"--version", "1.0.2"});
  Process other(command, "", Path("packed/other"));
  RunUntil([&] { return other.Log().find("Waiting for another packer") != std::string::npos; });
  held.reset();
  EXPECT_EQ(other.Wait(), 0) << other.Log();
}

/// Key files are often handed to a packer in a folder that it may not write to, as a mount of secrets is. It publishes
/// from them, though it cannot keep its record of what went out there, beside the signing key's file.
TEST_F(PlayerTest, ThePackerPublishesFromKeyFilesInAFolderThatItCannotWriteTo) {
  const auto [serving, port] = PublishFirst();
  Words command = Packer();
  command.insert(command.end(), port.begin(), port.end());
  command.insert(command.end(), {"--version", "1.0.2"});
  if (::geteuid() == 0) {
    // Root writes anywhere; the key files are those of a user of its own, in a folder that is not.
    std::filesystem::permissions(Path(""), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    Process({"chown", "65534:65534", Path("keys/signing.pem"), Path("keys/bundle.json")}, "", Path("chown")).Wait();
    command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  Process({"chmod", "555", Path("keys")}, "", Path("chmod")).Wait();
  Process next(command, "", Path("packed/next"));
  EXPECT_EQ(next.Wait(), 0) << next.Log();
  EXPECT_EQ(next.Output(), serving);
  Process({"chmod", "u+w", Path("keys")}, "", Path("chmod")).Wait();
}

}  // namespace
}  // namespace tests
