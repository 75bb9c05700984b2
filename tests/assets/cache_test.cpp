/*
 * Checks the download cache on disk: the form of its hashes and info files, what the scan at
 * start-up accepts, and how clearing keeps files and records in step. The tests of the scan fill
 * the cache by downloading, and start the package again to have it looked through. The package's
 * answers are then compared with what is left on disk.
 */
#include "assets/core/hash_utility.h"
#include "support/package_test.h"

namespace tests {
namespace {

using namespace std::string_literals;
using std::filesystem::exists;
using CacheTest = PackageTest;

TEST_F(CacheTest, HashTextsAndTheInfoFileHaveTheirFixedForms) {
  ReplaceFile(Path("abc"), "abc");
  EXPECT_EQ(HashUtility::FileCRC32(Path("abc")), "c2412435");
  EXPECT_EQ(HashUtility::FileMD5(Path("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HashUtility::FileMD5Safely(Path("missing")), "");
  CacheHelper::WriteInfoToFile(Path("info"), "c2412435", 3);
  // A two-byte length, 8, then the hash's text, then the size 3 in eight bytes, low byte first: 18
  // bytes. The s suffix keeps the zero bytes, at which a plain literal would be cut.
  EXPECT_EQ(ReadFile(Path("info")),
            "\x08\0"
            "c2412435"
            "\x03\0\0\0\0\0\0\0"s);
}

TEST_F(CacheTest, TheStartUpScanKeepsWhatItsLevelCanVerifyAndDeletesTheRest) {
  Package package = StartUpdated();
  const std::string folder = CacheFolderOf(kArt), data = folder + "/__data", info = folder + "/__info";
  const auto truncate = [](const std::string& path) { return [=] { std::filesystem::resize_file(path, 5); }; };
  // Keeps the size, so that only a check of the contents can notice.
  const auto garble = [&] { ReplaceFile(data, std::string(std::filesystem::file_size(data), 'x')); };
  struct Row {
    EVerifyLevel level;
    std::function<void()> damage;
    bool isCached, folderStays;
  };
  // Low overlooks a cut data file but not a missing info file; Middle notices the cut but not
  // changed bytes of the same size; High notices those too. In the last row a left-over .temp
  // keeps the folder, though nothing counts as cached.
  const std::vector<Row> rows = {
      {EVerifyLevel::High, [] {}, true, true},
      {EVerifyLevel::Low, truncate(data), true, true},
      {EVerifyLevel::Low, [&] { std::filesystem::remove(info); }, false, false},
      {EVerifyLevel::Middle, truncate(data), false, false},
      {EVerifyLevel::Middle, truncate(info), false, false},
      {EVerifyLevel::Middle, garble, true, true},
      {EVerifyLevel::High, garble, false, false},
      {EVerifyLevel::Middle, [&] { std::filesystem::rename(data, data + ".temp"); }, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(&row - rows.data());
    Await(package->ClearAllCacheFilesAsync());
    DownloadAll(package);
    row.damage();
    auto parameters = Online();
    parameters.CacheBootVerifyLevel = row.level;
    package = Start(parameters);
    EXPECT_EQ(!package->IsNeedDownloadFromRemote("Atlas"), row.isCached);
    EXPECT_EQ(exists(folder), row.folderStays);
    // Damage to art must not cost the intact bundle beside it.
    EXPECT_FALSE(package->IsNeedDownloadFromRemote("Level"));
  }
}

TEST_F(CacheTest, FilesCanKeepTheirExtension) {
  auto parameters = Online();
  parameters.CacheFileAppendExtension = true;
  DownloadAll(StartUpdated(parameters));
  EXPECT_TRUE(exists(CacheFolderOf(kArt) + "/__data.bundle"));
  EXPECT_EQ(Start(parameters)->CreateResourceDownloader(1, 0, 60)->TotalDownloadCount(), 0);
}

TEST_F(CacheTest, MaintenanceListsAndClearsByManifest) {
  DownloadAll(StartUpdated());
  const std::string oldTexts = CacheFolderOf(kTexts);
  source.version = "1.0.2";
  source.bundles[kTexts].assets[0].bytes = "changed";
  const Package package = StartUpdated();
  // 1.0.2 shares art and level with 1.0.1, but its new texts are not downloaded, hence 3 files and
  // 2.
  EXPECT_EQ(Await(package->GetAllCacheFileInfosAsync("1.0.1"))->Result().size(), 3U);
  EXPECT_EQ(Await(package->GetAllCacheFileInfosAsync("1.0.2"))->Result().size(), 2U);
  EXPECT_THAT(Await(package->GetAllCacheFileInfosAsync("9"))->Error(), StartsWith("Cache package hash file not found"));

  Await(package->ClearUnusedCacheFilesAsync());
  EXPECT_FALSE(exists(oldTexts));
  EXPECT_TRUE(exists(CacheFolderOf(kArt)));
  package->ClearPackageSandbox();
  EXPECT_FALSE(exists(Path("data/vek/P")));
  EXPECT_TRUE(package->IsNeedDownloadFromRemote("Atlas"));
}

TEST_F(CacheTest, TheSandboxIsDeletedBeforeItsRecordsAndNotForAFailedPackage) {
  const Package failed = VekAssets::CreatePackage("F");
  EXPECT_EQ(Await(failed->InitializeAsync(OfflinePlayModeParameters()))->Status(), EOperationStatus::Failed);
  EXPECT_ERROR(failed->ClearPackageSandbox(), "Package initialize failed !");

  const Package package = StartUpdated();
  DownloadAll(package);
  // A plain file in place of a parent folder makes the deletion throw.
  std::filesystem::remove_all(Path("data/vek"));
  ReplaceFile(Path("data/vek"), "a file where the folder should be");
  EXPECT_THROW(package->ClearPackageSandbox(), std::filesystem::filesystem_error);
  EXPECT_FALSE(package->IsNeedDownloadFromRemote("Atlas")) << "the records outlast a deletion that fails";
}

}  // namespace
}  // namespace tests
