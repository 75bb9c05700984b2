/*
 * Runs the sub-game pipeline offline against a package shipped with the application, and checks
 * the version it records and the finish events the host hears. Most tests hand the pipeline to the
 * GameHotUpdate coordinator, which waits for the white-list answer before the package is
 * initialised; the last one starts the pipeline by itself. The coordinator, the preferences and
 * HXSdk::ResVersion are shared state, reached through static calls. The fixture installs the
 * application before it loads the configuration, and the tests place the canvas before they start
 * the coordinator.
 */
#include "hotupdate/update_sub_game_package.h"

#include "assets/package/vek_assets.h"
#include "engine/application/preferences.h"
#include "hotupdate/game_hot_update.h"
#include "hotupdate/http_service.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/sdk_manager.h"
#include "support/dialog_test.h"

namespace tests {
namespace {

using namespace hotupdate;

/// The application 1.0.5 with the package "P" built in, served offline, so that the update finishes without a server.
class UpdateSubGamePackageTest : public DialogTest {
 protected:
  UpdateSubGamePackageTest() {
    InstallApplication(R"({"versionCode": "1.0.5"})");
    config = common::ChannelConfig::Load();
    HttpService::Init(config);
    sdk::SDKManager::Init(true);
    assets::VekAssets::Initialize();
    // The package says 1.0.7 and the application 1.0.5, so a test can tell which of the two
    // versions was recorded.
    const sample::PackageSource source = {{.name = "P", .version = "1.0.7"},
                                          {{.name = "a.bundle", .assets = {{"Assets/A.txt", "shipped"}}}}};
    sample::WriteFiles(Path("files/vek/P"), sample::Pack(source).files);
    pipeline->packageName = "P";
  }

  static void PlaceCanvas() { Build(R"({"name": "Canvas", "children": [{"name": "UINode"}]})"); }

  /// The "unity_startHotUpdate" events so far.
  std::vector<std::string> FinishEvents() const {
    // The recorder lists events without their "unity_" prefix, hence the shorter name in the
    // filter.
    std::vector<std::string> events = java.Events();
    std::erase_if(events, [](const std::string& event) { return !event.starts_with("startHotUpdate"); });
    return events;
  }

  std::shared_ptr<const common::ChannelConfig> config;
  const std::shared_ptr<UpdateSubGamePackage> pipeline = std::make_shared<UpdateSubGamePackage>();
};

TEST_F(UpdateSubGamePackageTest, OfflineTheApplicationsVersionIsInstalled) {
  PlaceCanvas();
  GameHotUpdate& coordinator = GameHotUpdate::Instance();
  coordinator.StartUpdate(config, true, assets::EPlayMode::OfflinePlayMode, pipeline);
  AnswerWhiteList(false);
  // ResVersion has to hold the application's version while the pipeline is still running, not only
  // after its finish.
  EXPECT_TRUE(sdk::HXSdk::ResVersion == "1.0.5" && !pipeline->isDone()) << "set before the package is initialised";
  RunUntil([&] { return coordinator.IsDone(); });

  EXPECT_TRUE(coordinator.IsSuccess());
  EXPECT_EQ(Preferences::GetString("versionCodeP"), "1.0.5");
  EXPECT_EQ(sdk::HXSdk::ResVersion, "1.0.5");
  EXPECT_THAT(RequestedFiles(), IsEmpty());
  EXPECT_THAT(java.Events(),
              ElementsAre("requestWhitelist Start", "requestWhitelist Suc", "initializationOperation Start",
                          "initializationOperation Suc", "startHotUpdate Suc"));
}

struct ThrowingCallbackRow {
  const char* name;
  bool shipsThePackage;
  const char* finish;
};

class FinishCallbackTest : public UpdateSubGamePackageTest, public testing::WithParamInterface<ThrowingCallbackRow> {};

TEST_P(FinishCallbackTest, AFinishCallbackThatThrowsAfterTheFinishSendsNoSecondFinish) {
  // It runs after the finish event, before the coordinator has heard of the finish.
  PlaceCanvas();
  // Without its files the package cannot be initialised, which turns the same run into the failing
  // row.
  if (!GetParam().shipsThePackage) std::filesystem::remove_all(Path("files/vek/P"));
  pipeline->OnDownloadFinishCallback = [](bool, const std::string&) {
    throw std::runtime_error("the game's callback broke");
  };
  GameHotUpdate& coordinator = GameHotUpdate::Instance();
  coordinator.StartUpdate(config, true, assets::EPlayMode::OfflinePlayMode, pipeline);
  AnswerWhiteList(false);
  RunUntil([&] { return coordinator.IsDone(); });
  // One more second after the coordinator is done gives a second finish event the time to show up.
  Step(1);
  EXPECT_THAT(FinishEvents(), ElementsAre(GetParam().finish));
  std::vector<std::string> errors = Errors();
  // The failing row also logs that the package could not be initialised. Dropping that line lets
  // both rows expect the same single error, the one from the callback.
  std::erase_if(errors, [](const std::string& line) { return line.find("资源包初始化失败") != line.npos; });
  EXPECT_THAT(errors, ElementsAre(HasSubstr("the game's callback broke")));
}

INSTANTIATE_TEST_SUITE_P(, FinishCallbackTest,
                         testing::Values(ThrowingCallbackRow{"Success", true, "startHotUpdate Suc"},
                                         ThrowingCallbackRow{"Failure", false, "startHotUpdate Fail"}),
                         RowName());

TEST_F(UpdateSubGamePackageTest, AFinishWithoutACoordinatorWhereNoDialogFitsIsSentOnceAndQuitsNothing) {
  // Its finish makes a coordinator, in a scene that has no room for that one's dialog.
  pipeline->Init(config, true, assets::EPlayMode::OfflinePlayMode, {});
  pipeline->Start();
  RunUntil([&] { return pipeline->isDone(); });
  Step(1);
  EXPECT_TRUE(pipeline->isSuccess());
  EXPECT_THAT(FinishEvents(), ElementsAre("startHotUpdate Suc"));
  // The missing dialog parent is logged as one error, but it neither turns the pipeline's success
  // into a failure nor makes the application quit.
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Canvas/UINode")));
  EXPECT_FALSE(Application::WantsToQuit());
}

}  // namespace
}  // namespace tests
