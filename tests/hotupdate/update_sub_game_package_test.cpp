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
using UpdateSubGamePackageTest = DialogTest;

TEST_F(UpdateSubGamePackageTest, OfflineTheApplicationsVersionIsInstalled) {
  InstallApplication(R"({"versionCode": "1.0.5"})");
  Build(R"({"name": "Canvas", "children": [{"name": "UINode"}]})");
  const auto config = common::ChannelConfig::Load();
  HttpService::Init(config);
  sdk::SDKManager::Init(true);
  assets::VekAssets::Initialize();
  const sample::PackageSource source = {{.name = "P", .version = "1.0.7"},
                                        {{.name = "a.bundle", .assets = {{"Assets/A.txt", "shipped"}}}}};
  sample::WriteFiles(Path("files/vek/P"), sample::Pack(source).files);

  const auto pipeline = std::make_shared<UpdateSubGamePackage>();
  pipeline->packageName = "P";
  GameHotUpdate& coordinator = GameHotUpdate::Instance();
  coordinator.StartUpdate(config, true, assets::EPlayMode::OfflinePlayMode, pipeline);
  AnswerWhiteList(false);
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

}  // namespace
}  // namespace tests
