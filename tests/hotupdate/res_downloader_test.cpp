/*
 * Takes one downloader through its possible ends in a fixed sequence and gathers the results of
 * both callbacks in one list, checked at the end. The manifest update to 1.0.1 comes before the
 * downloads, since it supplies the version that a success stores.
 */
#include "hotupdate/res_downloader.h"

#include "engine/application/preferences.h"
#include "support/package_test.h"

namespace tests {
namespace {

using ResDownloaderTest = PackageTest;

TEST_F(ResDownloaderTest, OnlyADownloadThatSucceedsStoresTheVersion) {
  auto& downloader = SceneObject::Create("P").AddComponent<hotupdate::ResDownloader>();
  std::vector<std::string> results;
  downloader.packageName = "P";
  downloader.OnDownloadResult = downloader.OnUpdatePackageManifestResult = [&](bool success, const std::string& error) {
    results.push_back(success ? "success" : error);
  };
  // The count is taken at the call, so only a result that arrives after it ends the wait.
  const auto awaitResult = [&] { RunUntil([&, count = results.size()] { return results.size() > count; }); };
  downloader.PauseDownload();
  downloader.StartDownload();
  EXPECT_FALSE(downloader.IsPause);

  downloader.Init(StartUpdated());
  downloader.StartUpdatePackageManifestAsync("1.0.1");
  awaitResult();
  downloader.CreateResourceDownloader();
  downloader.StartDownload();
  EXPECT_TRUE(downloader.IsDownloading());
  downloader.CancelDownload();
  awaitResult();
  EXPECT_EQ(Preferences::GetString("P_versionCode"), "");

  downloader.CreateResourceDownloader({"art"});
  downloader.StartDownload();
  awaitResult();
  EXPECT_EQ(Preferences::GetString("P_versionCode"), "1.0.1");

  Server().TakeRequests();
  downloader.CreateResourceDownloader();
  downloader.StartDownload();
  downloader.PauseDownload();
  downloader.Object().Destroy();
  Step();
  Step();
  // The paused download destroyed with its object adds no fifth result.
  EXPECT_THAT(results, ElementsAre("未创建下载器", "success", "User cancel.", "success"));
}

}  // namespace
}  // namespace tests
