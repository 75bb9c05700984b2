/*
 * Drives one update pipeline from Init and Start to isDone and checks which callbacks report, and
 * in what order. The fixture publishes a newer package on a test server; Run hooks the callbacks,
 * turns each report into a short string and returns them all. Tests arrange faults or extra
 * callbacks before Run, since the pipeline goes to its end inside it, and afterwards look at the
 * pipeline, the log and the requested files.
 */
#include "hotupdate/update_game_package.h"

#include "support/package_test.h"

namespace tests {
namespace {

using hotupdate::VersionCheckResult;

/// The base pipeline, driven as its owner drives it, with the package "P" of version 1.0.1 on the server.
class UpdateGamePackageTest : public PackageTest {
 protected:
  UpdateGamePackageTest() {
    config->defaultUrl = Server().Url();
    config->platform = "p";
    config->channel = "c";
    config->versionCode = "1.0.0";
    packed = Pack(source);
    // The package files lie under the running platform's folder, "android", and the version file
    // under the configured platform "p", so an address built from the wrong one of the two finds
    // nothing.
    Server().Put("/android/c/1.0.0", packed.files);
    Server().Put("/p/c/1.0.0/VersionInfo.json", source.version);
  }

  /// What the pipeline reported, in order, until it finished.
  std::vector<std::string> Run(bool useAB, EPlayMode playMode) {
    // The callbacks refer to this local, so the pipeline must not report anything after Run
    // returns. Run replaces these three callbacks; others, such as OnInitCallback, stay as the
    // test set them.
    std::vector<std::string> reports;
    pipeline->packageName = "P";
    pipeline->OnCheckUpdateCallback = [&](VersionCheckResult result) {
      reports.push_back(fmt::format("check {}", static_cast<int>(result)));
    };
    pipeline->OnUpdatePackageManifestCallback = [&](bool succeed, const std::string& info) {
      reports.push_back(fmt::format("manifest {} {}", succeed, info));
    };
    pipeline->OnDownloadFinishCallback = [&](bool succeed, const std::string&) {
      reports.push_back(fmt::format("finish {}", succeed));
    };
    pipeline->Init(config, useAB, playMode, {});
    pipeline->Start();
    RunUntil([&] { return pipeline->isDone(); });
    return reports;
  }

  std::shared_ptr<common::ChannelConfig> config = std::make_shared<common::ChannelConfig>();
  std::shared_ptr<hotupdate::UpdateGamePackage> pipeline = std::make_shared<hotupdate::UpdateGamePackage>();
};

TEST_F(UpdateGamePackageTest, WithoutTheServerItFinishesAtOnceWithTheApplicationsVersion) {
  ShipInApplication();
  // Made before the run, so that the comparison below shows the pipeline taking up an existing
  // package of that name instead of making its own.
  const auto shipped = VekAssets::CreatePackage("P");
  EXPECT_THAT(Run(true, EPlayMode::OfflinePlayMode), ElementsAre("finish true"));
  EXPECT_TRUE(pipeline->isSuccess());
  EXPECT_EQ(pipeline->newVersion, "1.0.0");
  EXPECT_EQ(VekAssets::GetPackage("P"), shipped);
  EXPECT_THAT(RequestedFiles(), IsEmpty());
}

TEST_F(UpdateGamePackageTest, APackageThatCannotBeInitialisedFinishesAsFailed) {
  // Without bundles the package is simulated, which only the editor can do.
  EXPECT_THAT(Run(false, EPlayMode::HostPlayMode), ElementsAre("finish false"));
  EXPECT_EQ(Logged("P资源包初始化失败："), 1);
  EXPECT_THAT(RequestedFiles(), IsEmpty());
}

TEST_F(UpdateGamePackageTest, AFailedManifestUpdateFinishesBeforeItIsReported) {
  Server().Misbehave(".bytes", Fault::WrongBytes);
  EXPECT_THAT(Run(true, EPlayMode::HostPlayMode),
              ElementsAre("check 4", "check 1", "finish false", StartsWith("manifest false Failed to verify")));
  EXPECT_FALSE(pipeline->isSuccess() || pipeline->manifestSucceed());
  // The server's version is kept as newVersion even though its manifest was rejected, so
  // newVersion alone does not tell that an update succeeded.
  EXPECT_EQ(pipeline->newVersion, "1.0.1");
  EXPECT_EQ(Logged("P获取清单信息失败！错误：Failed to verify"), 1);
  EXPECT_THAT(RequestedFiles(), Contains("VersionInfo.json"));
}

TEST_F(UpdateGamePackageTest, AnErrorInAStepStopsItAsFailedAndIsLoggedOnceWhenNobodyTakesIt) {
  pipeline->OnInitCallback = [](const auto&) { throw std::runtime_error("the game's callback broke"); };
  Run(true, EPlayMode::HostPlayMode);
  EXPECT_FALSE(pipeline->isSuccess());
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("the game's callback broke")));
}

}  // namespace
}  // namespace tests
