/*
 * Takes a package from request to unload and checks what a caller can observe: the handle's
 * answers, the bundles in memory, the reference counts and the log. Where a test needs special
 * content it shapes `source` first, because the package is built from it; then it starts the
 * package, makes requests and steps frames until the handles are done. Requests for one asset meet
 * in one provider, which needs the asset's bundle and that bundle's dependencies, so a release or
 * a failure in one place shows in the others.
 */
#include "assets/core/hash_utility.h"
#include "assets/services/aes_descryption.h"
#include "support/package_test.h"

namespace tests {
namespace {

using LoadingTest = PackageTest;

TEST_F(LoadingTest, HandlesShareALoadAndBundlesGoOnlyWhenUnusedAndAskedTo) {
  const Package package = StartUpdated();
  const auto first = package->LoadAssetAsync("Hello");
  int callbacks = 0;
  package->LoadAssetAsync("Assets/Hello.txt")->Completed([&](AssetHandle& dropped) {
    // The handle is released inside its own callback, so the provider must cope with losing a user
    // while it is still notifying.
    ++callbacks;
    dropped.Release();
  });
  EXPECT_EQ(TextOf(first), "hello");
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(package->GetDebugPackageData().ProviderInfos.size(), 1U);
  // "Hello" lies in texts.bundle, which depends on art.bundle, so the status sums both files.
  EXPECT_EQ(first->GetDownloadStatus().DownloadedBytes,
            packed.bundles[kTexts].FileSize + packed.bundles[kArt].FileSize + 0U);

  const auto atlas = package->LoadSubAssetsSync("Atlas");
  EXPECT_EQ(atlas->AllAssetObjects().size(), 2U);
  first->Release();
  // Releasing the last handle only makes the bundle unused; it stays in memory until an unload is
  // asked for.
  EXPECT_TRUE(Bundle::IsLoaded("texts.bundle"));
  package->UnloadUnusedAssets();
  EXPECT_FALSE(Bundle::IsLoaded("texts.bundle"));
  // The atlas handle still uses art.bundle, so it outlives texts.bundle, which depended on it.
  EXPECT_TRUE(Bundle::IsLoaded("art.bundle"));
  atlas->Dispose();
  package->TryUnloadUnusedAsset("Atlas");
  EXPECT_FALSE(Bundle::IsLoaded("art.bundle"));

  // IsDone answers false, so || goes on to AssetObject. Each query on the released handle logs a
  // line, which makes the 2 below.
  EXPECT_FALSE(first->IsDone() || first->AssetObject());
  EXPECT_EQ(Logged("Operation handle is released : Assets/Hello.txt"), 2);
  EXPECT_ERROR(first->Completed([](auto&) {}), "AssetHandle is invalid");
  EXPECT_EQ(package->LoadAllAssetsSync<TextAsset>("Box")->AllAssetObjects().size(), 1U);
}

TEST_F(LoadingTest, HandlesAreReleasedInAnyOrderAndAllAtOnce) {
  const Package package = StartUpdated();
  std::vector<std::shared_ptr<AssetHandle>> handles;
  for (int i = 0; i < 6; ++i) handles.push_back(package->LoadAssetAsync("Hello"));
  const auto refCount = [&] { return package->GetDebugPackageData().ProviderInfos.at(0).RefCount; };
  // Taking the front, back and middle of the six shows that removal does not depend on position; 6
  // - 3 leaves 3.
  for (const int oldestNewestMiddle : {0, 5, 2}) handles[oldestNewestMiddle]->Release();
  // A second release of the same handle must not lower the count again; it only logs.
  handles[0]->Release();
  EXPECT_EQ(refCount(), 3);
  EXPECT_EQ(Logged("Operation handle is released : Assets/Hello.txt"), 1);
  for (const int kept : {1, 3, 4}) EXPECT_EQ(TextOf(handles[kept]), "hello");
  package->LoadAssetAsync("Hello");
  // The returned handle was discarded without Release, so the count goes from 3 to 4 and the
  // provider does not become unused.
  EXPECT_EQ(refCount(), 4) << "a dropped handle still counts";
  package->UnloadUnusedAssets();
  EXPECT_EQ(refCount(), 4);

  package->ForceUnloadAllAssets();
  for (const auto& handle : handles) {
    // Handles 1, 3 and 4 were never released, yet after the forced unload they must answer with
    // the same neutral values as the others.
    EXPECT_FALSE(handle->IsValid() || handle->IsDone() || handle->AssetObject());
    EXPECT_EQ(handle->Status(), EOperationStatus::None);
    EXPECT_EQ(handle->LastError(), "");
    EXPECT_EQ(handle->Progress(), 0);
    EXPECT_EQ(handle->GetDownloadStatus().TotalBytes, 0U);
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LoadingTest, ARequestThatCannotBeServedFailsWithItsReasonAndLeavesNothing) {
  // kArt is a valid dependency listed ahead of 99, which matches no bundle, so part of the request
  // could be served.
  source.bundles[kLevel].dependencies = {kArt, 99};
  const Package package = StartUpdated();
  const auto unknown = package->LoadAssetAsync("Nothing");
  EXPECT_EQ(unknown->LastError(), "The location is invalid : Nothing");
  EXPECT_EQ(unknown->GetDownloadStatus().TotalBytes, 0U);
  EXPECT_ERROR(package->LoadSceneAsync("Level"), "Invalid bundle id : 99");
  // Not even the loader of the valid dependency may stay behind once the request is refused.
  EXPECT_FALSE(package->GetBundleLoader("level.bundle") || package->GetBundleLoader("art.bundle"));
  EXPECT_THAT(package->GetDebugPackageData().ProviderInfos, IsEmpty());

  // The bundle itself loads; the request fails because the asset in it is a text and not an
  // ObjectTemplate.
  EXPECT_EQ(Await(package->LoadAssetAsync<ObjectTemplate>("Hello"))->LastError(),
            "Failed to load asset : Assets/Hello.txt AssetType : engine::ObjectTemplate AssetBundle : texts.bundle");
}

TEST_F(LoadingTest, ASynchronousLoadNeverWaitsForADownload) {
  const auto handle = StartUpdated()->LoadAssetSync("Atlas");
  // Nothing is cached yet, so the synchronous request logs an error and returns an unfinished
  // handle, which then completes over later frames.
  EXPECT_FALSE(handle->IsDone());
  EXPECT_EQ(Await(handle)->LastError(), "");
  EXPECT_THAT(Errors(), ElementsAre(StartsWith("WaitForAsyncComplete failed ! Try load bundle : art.bundle")));
}

TEST_F(LoadingTest, ACorruptCachedBundleIsDiscardedAndTheNextLoadHealsIt) {
  const Package package = StartUpdated();
  DownloadAll(package);
  std::string bytes = packed.files[FileOf(kArt)];
  // Flipping one bit keeps the file size unchanged, so only the checksum can reveal the damage.
  bytes[1000] ^= 1;
  ReplaceFile(CacheFolderOf(kArt) + "/__data", bytes);

  const auto failed = package->LoadAssetAsync("Hello");
  EXPECT_EQ(TextOf(failed), "failed: Failed to load assetBundle : art.bundle");
  EXPECT_EQ(Logged("Verify result : FileCrcError"), 1);
  // The failed provider must become unused and be unloaded first, or the next request for "Hello"
  // would join it and get the same failure.
  failed->Release();
  package->UnloadUnusedAssets();
  EXPECT_EQ(TextOf(package->LoadAssetAsync("Hello")), "hello");
}

TEST_F(LoadingTest, AnEncryptedBuiltInBundleIsUnpackedAndNeedsItsKey) {
  source.bundles[kTexts].encrypted = source.bundles[kLevel].encrypted = true;
  // The four characters are padded with 12 zero bytes to the 16 bytes of an AES block. SetKeyInfo
  // gets just "four" below, so it has to pad in the same way.
  source.iv = std::string("four") + std::string(12, '\0');
  ShipInApplication();
  const Package package = Start(Online());
  EXPECT_EQ(TextOf(package->LoadAssetSync("Hello")), "failed: Failed to load assetBundle : texts.bundle");
  EXPECT_EQ(Logged("解密失败："), 1);

  AESDescryption::SetKeyInfo(source.key, "four");
  package->ForceUnloadAllAssets();
  EXPECT_EQ(TextOf(package->LoadAssetAsync("Hello")), "hello");
  EXPECT_TRUE(std::filesystem::exists(CacheFolderOf(kTexts)));
  EXPECT_FALSE(std::filesystem::exists(CacheFolderOf(kArt))) << "a plain bundle is read where it is";

  // The blocking wait must end although no frame time passes.
  std::filesystem::remove(Path("files/vek/P/" + FileOf(kLevel)));
  Step(0);
  EXPECT_THAT(package->LoadSceneSync("Level")->LastError(), StartsWith("Failed to download : jar:file://"));
}

TEST_F(LoadingTest, RawFilesAreServedFromTheCache) {
  source.pipeline = EDefaultBuildPipeline::RawFileBuildPipeline;
  const Package package = StartUpdated();
  EXPECT_EQ(ReadFile(Await(package->LoadRawFileAsync("Hello"))->GetRawFilePath()), "hello");
  EXPECT_THAT(TextOf(package->LoadAssetAsync("Hello")), HasSubstr("raw file"));
}

TEST_F(LoadingTest, TemplatesAreInstantiatedWhereAsked) {
  const Package package = StartUpdated();
  SceneObject& parent = Build(R"({"name": "P", "components": [{"type": "Transform", "position": [1, 0, 0]}]})");
  const auto box = package->LoadAssetAsync("Box");
  const auto placed = Await(box->InstantiateAsync({5, 0, 0}, {}, &parent))->Result();
  // The position passed in is in world space: 5 with the parent at 1 gives a local 4.
  EXPECT_EQ(placed->GetTransform().LocalPose().position.x, 4);
  // Without the flag the template's own x of 0 counts from the parent, giving 1 in the world; with
  // it the world position stays 0.
  EXPECT_EQ(box->InstantiateSync(&parent)->GetTransform().WorldPose().position.x, 1);
  EXPECT_EQ(box->InstantiateSync(&parent, true)->GetTransform().WorldPose().position.x, 0);

  const auto tooLate = box->InstantiateAsync();
  // The handle goes before the operation has run a frame, so the operation must check it again
  // when it runs.
  box->Release();
  EXPECT_EQ(Await(tooLate)->Error(), "AssetHandle is invalid.");
  EXPECT_EQ(Await(package->LoadAssetAsync("Nothing")->InstantiateAsync())->Error(), "AssetObject is null.");
}

TEST_F(LoadingTest, ASuspendedSceneWaitsAndBlocksTheForcedUnload) {
  const Package package = StartUpdated();
  const auto suspended = package->LoadSceneAsync("Level", SceneMode::Additive, true);
  RunUntil([&] { return suspended->Progress() > 0; });
  // One more frame gives a scene that ignored the suspension a chance to appear.
  Step();
  EXPECT_FALSE(SceneObject::Find("Floor"));
  EXPECT_ERROR(package->ForceUnloadAllAssets(), "ForceUnloadAllAssets cannot  be called when loading the scene !");
  suspended->UnSuspend();
  EXPECT_TRUE(Await(suspended)->SceneObject()->IsValid() && SceneObject::Find("Floor"));

  EXPECT_EQ(package->LoadSceneSync("Level")->LastError(), "");
  // The second load names no Additive mode and replaces the open scenes, which ends the first
  // scene's handle.
  EXPECT_FALSE(suspended->IsValid());
  EXPECT_EQ(Await(package->LoadSceneAsync("Hello"))->LastError(), "Failed to load scene : Assets/Hello.txt");
  EXPECT_EQ(package->LoadSceneSync("Hello")->LastError(), "The loaded scene is invalid : Assets/Hello.txt");
}

TEST_F(LoadingTest, AForcedUnloadAbortsOnlyItsOwnDownloads) {
  const Package package = StartUpdated();
  Server().Misbehave(FileOf(kTexts), Fault::Stall, 1);
  const auto handle = package->LoadAssetAsync("Hello");
  // The batch wants art.bundle, which "Hello" needs too, so one download has two users when the
  // unload comes.
  const auto batch = package->CreateBundleDownloader("Atlas", 1, 0, 60);
  batch->BeginDownload();
  Step();
  package->ForceUnloadAllAssets();
  EXPECT_FALSE(handle->IsValid() || package->GetBundleLoader("texts.bundle") || package->GetBundleLoader("art.bundle"));
  EXPECT_EQ(Await(batch)->Error(), "");

  // With the stall lifted, the aborted bundle must load from a fresh start.
  Server().Misbehave(FileOf(kTexts), Fault::None);
  EXPECT_EQ(TextOf(package->LoadAssetAsync("Hello")), "hello");
}

TEST_F(LoadingTest, APackageCanBeDestroyedInAnyFrameOfItsWork) {
  Publish();
  for (int frames = 0; frames < 40; ++frames) {
    const Package package = Start(Online());
    // The sandbox is cleared after the update, so every round has to download again instead of
    // finding the bundles of the round before.
    Await(package->UpdatePackageManifestAsync(source.version, true, 60));
    package->ClearPackageSandbox();
    const auto asset = package->LoadAssetAsync("Hello");
    const auto scene = package->LoadSceneAsync("Level", SceneMode::Single, true);
    const auto batch = package->CreateResourceDownloader(10, 0, 60);
    const auto update = package->PreDownloadContentAsync("unknown", 60);
    batch->BeginDownload();
    // If the asset completes within the given frames, the package is destroyed from inside its own
    // callback, and the call below then destroys a name that is already gone.
    asset->Completed([](auto&) { VekAssets::DestroyPackage("P"); });
    // The countdown lives in the lambda's own copy: with frames = 2 the condition is false twice
    // and true on the third call.
    RunUntil([left = frames]() mutable { return left-- == 0; });

    VekAssets::DestroyPackage("P");
    Step();
    // Aborted operations must still report done, or code that awaits them would never resume.
    EXPECT_TRUE(batch->IsDone() && update->IsDone());
    EXPECT_FALSE(asset->IsValid() || scene->IsValid() || Bundle::IsLoaded("art.bundle"));
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace tests
