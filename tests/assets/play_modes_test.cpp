/*
 * Checks where each play mode finds its manifest and bundles, and what a failed step leaves
 * behind. A test edits the shared source, ships it as the built-in copy or publishes it on the
 * test server, starts a package and then compares versions, files, texts and requests. Reading
 * RequestedFiles() also empties it, so an empty result means that nothing was requested since the
 * last look. The SubGameTest cases run a sub-game package beside one named Platform that supplies
 * its common bundle; there the order of loading, releasing and destroying decides who owns a
 * loader.
 */
#include "assets/playmodes/editor_simulate_mode.h"
#include "support/package_test.h"

namespace tests {
namespace {

using namespace std::string_literals;
using PlayModeTest = PackageTest;

int CountOf(const std::shared_ptr<DownloaderOperation>& batch) { return batch->TotalDownloadCount(); }

TEST_F(PlayModeTest, TheHostStartsFromTheSandboxUnlessThatIsDamagedOrFromAnotherBuild) {
  source.version = "1.0.0";
  ShipInApplication();
  EXPECT_EQ(Start(Online())->GetPackageVersion(), "1.0.0");
  source.version = "1.0.1";
  // The update stores 1.0.1 in the sandbox, so the next start prefers it to the built-in 1.0.0 and
  // needs no request.
  StartUpdated();
  EXPECT_EQ(Start(Online())->GetPackageVersion(), "1.0.1");
  EXPECT_THAT(RequestedFiles(), IsEmpty());

  const std::string manifest = Path("data/vek/P/ManifestFiles/PackageManifest_P_1.0.1.bytes");
  ReplaceFile(manifest, "damaged");
  EXPECT_EQ(Start(Online())->GetPackageVersion(), "1.0.0");
  EXPECT_FALSE(std::filesystem::exists(manifest));

  // Puts 1.0.1 back into the sandbox; without this the next start would give 1.0.0 whatever the
  // build id is.
  StartUpdated();
  Application::Current().buildId = "build 2";
  EXPECT_EQ(Start(Online())->GetPackageVersion(), "1.0.0");
}

TEST_F(PlayModeTest, AStartFailsOnlyForABuiltInManifestThatCannotBeHad) {
  const auto errorOf = [&](const InitializeParameters& parameters) {
    VekAssets::DestroyPackage("P");
    return Await(VekAssets::CreatePackage("P")->InitializeAsync(parameters))->Error();
  };
  EXPECT_EQ(errorOf(Online()), "") << "the host can wait for a manifest from the server";
  EXPECT_THAT(errorOf(OfflinePlayModeParameters()),
              HasSubstr("Cannot open " + Path("files/vek/P/PackageManifest_P.version")));
  ShipInApplication();
  const std::string manifest = Path("files/vek/P/" + packed.manifestFileName);
  // The built-in version file stays and names a manifest that is gone, which now fails the host as
  // well as offline mode.
  std::filesystem::remove(manifest);
  EXPECT_THAT(errorOf(Online()), HasSubstr("Cannot open " + manifest));
  EXPECT_THAT(errorOf(OfflinePlayModeParameters()), HasSubstr("Cannot open " + manifest));
}

TEST_F(PlayModeTest, AVersionQueryChangesAddressAfterEachFailure) {
  Publish();
  const Package package = Start(Online());
  Server().Misbehave(".version", Fault::Stall, 1);
  const auto stalled = package->UpdatePackageVersionAsync(false, 5);
  // Waits until the server has the request, and takes it off the list, so that the request read
  // further down is the second query's.
  RunUntil([&] { return !RequestedFiles().empty(); });
  EXPECT_THAT(Await(stalled, 1)->Error(), HasSubstr("/main/PackageManifest_P.version Error : "));
  EXPECT_EQ(Await(package->UpdatePackageVersionAsync(true, 60))->PackageVersion(), "1.0.1");
  // The query after the failed one goes to the other address. Its true argument adds a query
  // string, here 18 digits beginning with 6; the stalled query, with false, shows none in its
  // error.
  EXPECT_THAT(Server().TakeRequests().at(0).target, testing::MatchesRegex(R"(/fallback/.*\?6[0-9]{17})"));

  // Put only under /fallback, which the successful query left as the address in use. A version
  // becomes part of file names, so one with a slash in it is refused.
  Server().Put("/fallback/PackageManifest_P.version", "../../x");
  EXPECT_THAT(Await(package->UpdatePackageVersionAsync(false, 60))->Error(), HasSubstr("slash"));
}

TEST_F(PlayModeTest, AManifestUpdateThatFailsChangesNothing) {
  const Package package = StartUpdated();
  const auto errorOf = [&](const std::string& version) {
    std::string error = Await(package->UpdatePackageManifestAsync(version, true, 60))->Error();
    EXPECT_EQ(package->GetPackageVersion(), "1.0.1");
    return error;
  };
  EXPECT_EQ(errorOf(""), "Package version is null or empty.");
  // The s suffix keeps the whole of a\0b; a plain literal would end at the NUL and become just a.
  // All three are refused before a request is made.
  for (const std::string& unsafe : {"../x"s, "a\\b"s, "a\0b"s}) EXPECT_THAT(errorOf(unsafe), HasSubstr("slash"));
  EXPECT_THAT(RequestedFiles(), IsEmpty());
  EXPECT_THAT(errorOf("7"), HasSubstr("HTTP 404"));

  source.version = "1.0.2";
  Publish();
  Server().Misbehave(".bytes", Fault::WrongBytes, 1);
  EXPECT_EQ(errorOf("1.0.2"), "Failed to verify cache manifest file hash !");
  const std::string versionFile = Path("data/vek/P/ManifestFiles/PackageManifest_P.version");
  std::filesystem::remove(versionFile);
  // A folder in the place of the version file makes saving fail after the manifest itself arrived
  // intact, and the new version must still not become active.
  std::filesystem::create_directory(versionFile);
  EXPECT_THAT(errorOf("1.0.2"), HasSubstr("PackageManifest_P.version"));
}

TEST_F(PlayModeTest, APreDownloadedManifestIsActivatedOfflineAndSavedOnRequest) {
  const Package package = StartUpdated();
  // Held across the update to bring out the warning about loaded bundles, and to show that the
  // handle still works under the new manifest.
  const auto held = package->LoadAssetAsync("Hello");
  source.version = "1.0.2";
  Publish();
  EXPECT_TRUE(Await(package->PreDownloadContentAsync("1.0.2", 60))->HasSucceeded());
  EXPECT_EQ(package->GetPackageVersion(), "1.0.1");

  // With no hash to be had from the server, the update can succeed only from what was downloaded
  // in advance.
  Server().Misbehave(".hash", Fault::Unavailable);
  const auto update = Await(package->UpdatePackageManifestAsync("1.0.2", false, 60));
  EXPECT_EQ(Logged("Found loaded bundle before update manifest !"), 1);
  EXPECT_EQ(TextOf(held), "hello");
  const std::string versionFile = Path("data/vek/P/ManifestFiles/PackageManifest_P.version");
  EXPECT_EQ(ReadFile(versionFile), "1.0.1");
  // The false argument above kept 1.0.2 out of the version file, which names 1.0.1 until this
  // call.
  update->SavePackageVersion();
  EXPECT_EQ(ReadFile(versionFile), "1.0.2");
}

TEST_F(PlayModeTest, AnUnwritableSandboxFailsTheInitialisation) {
  ReplaceFile(Path("data/vek"), "a file where the folder should be");
  EXPECT_THAT(Await(VekAssets::CreatePackage("P")->InitializeAsync(Online()))->Error(), HasSubstr("data/vek"));
}

TEST_F(PlayModeTest, TheHostsListsFollowTagsPathsAndSources) {
  struct Delivery : IDeliveryQueryServices, IDeliveryLoadServices {
    bool Query(const std::string&, const std::string& name, const std::string&) override {
      // While path is empty this is false for each non-empty name, so no bundle counts as
      // delivered until the test sets path.
      return path.ends_with(name);
    }
    std::string GetFilePath(const std::string&, const std::string&) override { return path; }
    std::shared_ptr<Bundle> LoadAssetBundle(const DeliveryFileInfo& info) override {
      return Bundle::LoadFromFile(info.FileLoadPath);
    }
    std::unique_ptr<BundleRequest> LoadAssetBundleAsync(const DeliveryFileInfo& info) override {
      return Bundle::LoadFromFileAsync(info.FileLoadPath);
    }
    std::string path;
  };
  const auto delivery = std::make_shared<Delivery>();
  auto parameters = Online();
  parameters.DeliveryQueryServices = delivery;
  parameters.DeliveryLoadServices = delivery;
  const Package package = StartUpdated(parameters);
  EXPECT_EQ(CountOf(package->CreateResourceDownloader("level", 1, 0, 60)), 2) << "untagged bundles always count";
  // Hello needs its own bundle and the art bundle, Atlas the art bundle again, and Nothing matches
  // no asset: two distinct bundles.
  EXPECT_EQ(CountOf(package->CreateBundleDownloader(ResourcePackage::Locations{"Hello", "Atlas", "Nothing"}, 1, 0, 60)),
            2);
  EXPECT_EQ(CountOf(package->CreateResourceUnpacker(1, 0)), 0);

  sample::WriteFiles(Path("usb"), packed.files);
  delivery->path = Path("usb/" + FileOf(kArt));
  // Only the first file belongs to a bundle of the manifest; the other is logged and left out
  // without failing the import.
  const auto importer = package->CreateResourceImporter({Path("usb/" + FileOf(kTexts)), Path("usb/other")}, 1, 0);
  importer->BeginDownload();
  EXPECT_EQ(Await(importer)->Error(), "");
  EXPECT_EQ(Logged("Not found package bundle, importer file path : "), 1);
  // Of three bundles, texts is now imported and art is delivered, which leaves one to download.
  EXPECT_EQ(CountOf(package->CreateResourceDownloader(1, 0, 60)), 1);
  EXPECT_EQ(TextOf(package->LoadAssetAsync("Hello")), "hello");
  EXPECT_THAT(RequestedFiles(), IsEmpty());
}

TEST_F(PlayModeTest, OfflineServesAndUnpacksTheBuiltInCopy) {
  ShipInApplication();
  const Package package = Start(OfflinePlayModeParameters());
  EXPECT_TRUE(package->UpdatePackageManifestAsync("9", true, 60)->HasSucceeded());
  EXPECT_EQ(CountOf(package->CreateResourceDownloader(1, 0, 60)), 0);
  EXPECT_EQ(CountOf(package->CreateResourceUnpacker("art", 1, 0)), 1) << "untagged bundles never count";
  const auto unpacker = package->CreateResourceUnpacker(2, 0);
  unpacker->BeginDownload();
  EXPECT_EQ(Await(unpacker)->Error(), "");
  // With the built-in files gone, Hello can come only from the unpacked copies.
  std::filesystem::remove_all(Path("files"));
  EXPECT_EQ(TextOf(package->LoadAssetSync("Hello")), "hello");
}

TEST_F(PlayModeTest, TheWebKeepsItsManifestInMemory) {
  Device::Current().platform = Platform::Web;
  const Package package = StartUpdated(Online<WebPlayModeParameters>());
  EXPECT_FALSE(std::filesystem::exists(Path("data")));
  EXPECT_EQ(TextOf(package->LoadAssetAsync("Hello")), "hello");

  source.version = "1.0.2";
  Publish();
  // With no manifest file on disk, the hash is checked on the bytes received, with an error text
  // that differs from the host's.
  Server().Misbehave(".bytes", Fault::WrongBytes);
  EXPECT_EQ(Await(package->UpdatePackageManifestAsync("1.0.2", true, 60))->Error(),
            "Failed to verify remote manifest file hash !");
}

TEST_F(PlayModeTest, TheEditorServesTheProjectsOwnFiles) {
  EXPECT_ERROR(EditorSimulateModeHelper::SimulateBuild("BuiltinBuildPipeline", "P"), "editor");
  packed = Pack(source);
  // The project holds Hello with a text unlike the packed one, which shows which file was read,
  // and no Atlas, whose load therefore fails.
  sample::WriteFiles(Path("project"),
                     {{"manifest", packed.files[packed.manifestFileName]}, {"Assets/Hello.txt", "edited"}});
  Device::Current().platform = Platform::Editor;
  Device::Current().projectDirectory = Path("project");
  Device::Current().simulatedManifests["P"] = Path("project/manifest");
  EditorSimulateModeParameters parameters;
  parameters.SimulateManifestFilePath = EditorSimulateModeHelper::SimulateBuild("BuiltinBuildPipeline", "P");

  const Package package = Start(parameters);
  EXPECT_EQ(TextOf(package->LoadAssetAsync("Hello")), "edited");
  EXPECT_EQ(package->LoadRawFileSync("Hello")->GetRawFilePath(), Path("project/Assets/Hello.txt"));
  EXPECT_THAT(TextOf(package->LoadAssetAsync("Atlas")), StartsWith("failed: Failed to load asset"));
  EXPECT_FALSE(package->CreateBundleInfo("art.bundle"));
  EXPECT_EQ(Logged("编辑器模拟模式下，不支持平台资源模式"), 1);
}

// Runs package P as a sub-game beside Platform. Renaming the art bundle is what makes it common,
// so the sub-game looks to Platform for it.
class SubGameTest : public PackageTest {
 protected:
  static constexpr const char* kCommon = "x_assets_res_common_art.bundle";

  SubGameTest() { source.bundles[kArt].name = kCommon; }

  // The sub-game takes its name from source before that is changed to Platform, and source keeps
  // the new name, so a second call needs the name set back first.
  void StartBoth() {
    subGame = StartUpdated(Online<SubGameHostPlayModeParameters>());
    source.name = "Platform";
    platform = StartUpdated();
  }

  Package subGame, platform;
};

TEST_F(SubGameTest, ACommonBundleIsLoadedUnloadedAndReloadedInEitherOrder) {
  StartBoth();
  EXPECT_EQ(CountOf(subGame->CreateResourceDownloader(1, 0, 60)), 2);
  // Four rounds: each order of loading with each order of letting go. The bundle must stay loaded
  // until the second package leaves.
  for (const auto& [first, second] : {std::pair(platform, subGame), {subGame, platform}}) {
    for (const auto& [leavesFirst, leavesLast] : {std::pair(0, 1), {1, 0}}) {
      const std::array packages = {first, second};
      const std::array handles = {Await(first->LoadAssetAsync("Atlas")), Await(second->LoadAssetAsync("Atlas"))};
      // The handles share one object just when Platform loaded first and the sub-game could borrow
      // from it; the other way round each has its own.
      EXPECT_EQ(handles[0]->AssetObject() == handles[1]->AssetObject(), first == platform);
      for (const int leaving : {leavesFirst, leavesLast}) {
        EXPECT_FALSE(handles[leaving]->AssetObject()->IsUnloaded());
        handles[leaving]->Release();
        packages[leaving]->TryUnloadUnusedAsset("Atlas");
      }
      EXPECT_FALSE(Bundle::IsLoaded(kCommon));
      EXPECT_THAT(subGame->GetDebugPackageData().ProviderInfos, IsEmpty());
    }
  }
  EXPECT_THAT(RequestedFiles(), ElementsAre(FileOf(kArt)));
  EXPECT_TRUE(std::filesystem::exists(CacheFolderOf(kArt))) << "it belongs in the cache of Platform";
}

TEST_F(SubGameTest, SharedBundlesOutliveThePlatformPackage) {
  StartBoth();
  Await(platform->LoadAssetAsync("Hello"));
  EXPECT_EQ(CountOf(subGame->CreateResourceDownloader(1, 0, 60)), 1) << "a loaded bundle is left out";
  const auto handle = subGame->LoadAssetAsync("Hello");
  platform->ForceUnloadAllAssets();
  VekAssets::DestroyPackage("Platform");
  EXPECT_EQ(TextOf(handle), "hello");
  EXPECT_THAT(TextOf(subGame->LoadAssetAsync("Atlas")), HasSubstr("Platform, which does not exist"));

  handle->Release();
  subGame->UnloadUnusedAssets();
  EXPECT_FALSE(Bundle::IsLoaded(kCommon) || Bundle::IsLoaded("texts.bundle"));
  // Platform exists again but without the common bundle, which has its own error text.
  source.bundles[kArt].name = "art.bundle";
  source.version = "2";
  StartUpdated();
  EXPECT_THAT(TextOf(subGame->LoadAssetAsync("Atlas")), HasSubstr("Platform, which does not have it"));
}

TEST_F(SubGameTest, ASubGameSweepsAndCountsOnlyWhatIsItsOwn) {
  struct Sweep {
    const char* name;
    bool isAutomatic;
    std::function<void(ResourcePackage&)> run;
  };
  const std::array sweeps = {Sweep{"automatic", true, [](ResourcePackage&) { Step(); }},
                             Sweep{"unused", false, &ResourcePackage::UnloadUnusedAssets},
                             Sweep{"forced", false, &ResourcePackage::ForceUnloadAllAssets}};
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.name);
    auto parameters = Online<SubGameHostPlayModeParameters>();
    parameters.AutoDestroyAssetProvider = sweep.isAutomatic;
    source.name = "P";
    subGame = StartUpdated(parameters);
    source.name = "Platform";
    platform = StartUpdated();

    // Leaves an idle Atlas in Platform, which the sub-game's sweep must not remove; it is the one
    // provider counted below.
    Await(platform->LoadAssetAsync("Atlas"))->Release();
    const auto platformsHello = Await(platform->LoadAssetAsync("Hello"));
    const auto borrowed = Await(subGame->LoadAssetAsync("Hello"));
    // Only loaders borrowed from Platform are in use here, so this update must not log the warning
    // counted at the end.
    Await(subGame->UpdatePackageManifestAsync(source.version, false, 60));
    platformsHello->Release();
    // Platform drops its Hello, so the sub-game is the last user of the texts loader that Platform
    // still keeps.
    platform->TryUnloadUnusedAsset("Hello");
    borrowed->Release();
    sweep.run(*subGame);
    EXPECT_THAT(subGame->GetDebugPackageData().ProviderInfos, IsEmpty());
    EXPECT_EQ(platform->GetDebugPackageData().ProviderInfos.size(), 1U) << "Platform keeps what it does not use";
    EXPECT_TRUE(platform->GetBundleLoader("texts.bundle")) << "and unloads its own bundles";
    platform->UnloadUnusedAssets();
    EXPECT_FALSE(Bundle::IsLoaded("texts.bundle") || Bundle::IsLoaded(kCommon));
  }
  EXPECT_EQ(Logged("Found loaded bundle before update manifest"), 0) << "the loaders are Platform's";
}

TEST_F(SubGameTest, ASharedLoaderThatPlatformLetsGoOfIsTakenOver) {
  StartBoth();
  const auto unloaded = platform->LoadAssetAsync("Atlas");
  const auto borrowed = subGame->LoadAssetAsync("Atlas");
  Step();
  platform->ForceUnloadAllAssets();
  EXPECT_FALSE(unloaded->IsValid());
  EXPECT_TRUE(Await(borrowed)->AssetObject());

  // The loader is the sub-game's own after Platform let go, so unlike a borrowed one it brings the
  // warning.
  Await(subGame->UpdatePackageManifestAsync(source.version, false, 60));
  EXPECT_EQ(Logged("Found loaded bundle before update manifest"), 1);
  borrowed->Release();
  subGame->UnloadUnusedAssets();
  EXPECT_FALSE(Bundle::IsLoaded(kCommon));
}

TEST_F(SubGameTest, ALoadWhoseCommonBundlePlatformTakesWithItNamesPlatform) {
  for (const bool isBorrowed : {true, false}) {
    SCOPED_TRACE(isBorrowed ? "the loader of Platform" : "a loader of its own");
    source.name = "P";
    StartBoth();
    // The stall keeps the bundle from arriving before Platform is destroyed; both the borrowed
    // loader and the sub-game's own must then give the same error.
    Server().Misbehave(FileOf(kArt), Fault::Stall);
    const auto platformsAtlas = isBorrowed ? platform->LoadAssetAsync("Atlas") : nullptr;
    const auto atlas = subGame->LoadAssetAsync("Atlas");
    RunUntil([&] { return !RequestedFiles().empty(); });
    VekAssets::DestroyPackage("Platform");
    EXPECT_EQ(Await(atlas)->LastError(),
              fmt::format("The common bundle {} comes from the package Platform, which does not exist !", kCommon));
  }
}

/// A bundle that another package holds loaded is shared with "Platform" too, but it is not a common bundle.
TEST_F(SubGameTest, ALoadOfALoadedBundleThatPlatformTakesWithItDoesNotCallItCommon) {
  // Without its dependency Hello needs the texts bundle alone, so the common art bundle cannot
  // cause the error.
  source.bundles[kTexts].dependencies.clear();
  StartBoth();
  source.name = "Other";
  const Package other = StartUpdated();
  const auto othersHello = Await(other->LoadAssetAsync("Hello"));
  ASSERT_TRUE(Bundle::IsLoaded("texts.bundle"));
  // Drops the requests made so far, or the RunUntil below would return at once without waiting for
  // the stalled one.
  RequestedFiles();
  Server().Misbehave(FileOf(kTexts), Fault::Stall);
  const auto platformsHello = platform->LoadAssetAsync("Hello");
  const auto hello = subGame->LoadAssetAsync("Hello");
  RunUntil([&] { return !RequestedFiles().empty(); });
  VekAssets::DestroyPackage("Platform");
  EXPECT_THAT(Await(hello)->LastError(), Not(HasSubstr("The common bundle texts.bundle")));
}

TEST_F(SubGameTest, WithoutItsCommonBundleOnlyALoadFails) {
  subGame = StartUpdated(Online<SubGameHostPlayModeParameters>());
  // Queries and downloaders must treat a common bundle that cannot be had as nothing to download:
  // of three bundles the other two remain. Only the load reports the reason.
  const auto expectOnlyLoadsFail = [&](const std::string& reason) {
    EXPECT_FALSE(subGame->IsNeedDownloadFromRemote("Atlas"));
    EXPECT_TRUE(subGame->IsNeedDownloadFromRemote("Hello"));
    EXPECT_FALSE(subGame->CreateBundleInfo(kCommon));
    EXPECT_EQ(CountOf(subGame->CreateResourceDownloader(1, 0, 60)), 2);
    EXPECT_EQ(CountOf(subGame->CreateBundleDownloader("Atlas", 1, 0, 60)), 0);
    EXPECT_THAT(TextOf(subGame->LoadAssetAsync("Atlas")), HasSubstr("Platform, which " + reason));
  };
  expectOnlyLoadsFail("does not exist");
  EXPECT_EQ(Logged("Not found resource package : Platform"), 3);

  source.name = "Platform";
  source.bundles[kArt].name = "art.bundle";
  StartUpdated();
  expectOnlyLoadsFail("does not have it");
}

}  // namespace
}  // namespace tests
