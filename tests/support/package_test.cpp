#include "support/package_test.h"

#include <nlohmann/json.hpp>

#include "assets/services/aes_descryption.h"
#include "assets/services/game_query_services.h"
#include "engine/content/resources.h"
#include "hotupdate/content_addresses.h"

namespace tests {

PackageTest::PackageTest() : source{{.name = "P", .version = "1.0.1", .includeGuids = true}} {
  source.bundles = {
      {.name = "texts.bundle",
       .assets = {{"Assets/Hello.txt", "hello", {"greeting"}}, {"Assets/Box.object", R"({"name": "Box"})"}},
       .dependencies = {kArt},
       .deflated = true},
      {.name = "art.bundle",
       .assets = {{"Assets/Atlas.bytes", sample::Noise(5000, 1)}, {"Assets/Atlas.bytes#icon", "icon"}},
       .tags = {"art"}},
      {.name = "level.bundle",
       .assets = {{"Assets/Level.scene", R"({"objects": [{"name": "Floor"}]})"}},
       .tags = {"level"}},
  };
  VekAssets::Initialize();
}

void PackageTest::Publish() {
  packed = Pack(source);
  for (const char* folder : {"/main", "/fallback"}) Server().Put(folder, packed.files);
}

void PackageTest::ShipInApplication() {
  packed = Pack(source);
  sample::WriteFiles(Path("files/vek/" + source.name), packed.files);
  Json files = Json::array();
  for (const auto& bundle : packed.bundles) {
    files.push_back({{"PackageName", source.name}, {"FileName", bundle.FileName()}, {"FileCRC32", bundle.FileCRC}});
  }
  Resources::Add("BuildinFileManifest.settings", Json{{"type", "BuildinFileManifest"}, {"BuildinFiles", files}}.dump());
}

Package PackageTest::Start(const InitializeParameters& parameters) {
  VekAssets::DestroyPackage(source.name);
  auto package = VekAssets::CreatePackage(source.name);
  EXPECT_EQ(Await(package->InitializeAsync(parameters))->Error(), "");
  return package;
}

Package PackageTest::StartUpdated(const InitializeParameters& parameters) {
  Publish();
  auto package = Start(parameters);
  EXPECT_EQ(Await(package->UpdatePackageManifestAsync(source.version, true, 60))->Error(), "");
  Server().TakeRequests();
  return package;
}

void PackageTest::DownloadAll(const Package& package) {
  const auto batch = package->CreateResourceDownloader(10, 0, 60);
  batch->BeginDownload();
  EXPECT_EQ(Await(batch)->Error(), "");
}

std::string PackageTest::CacheFolderOf(int bundle) const {
  const std::string& hash = packed.bundles.at(bundle).FileHash;
  return Path(fmt::format("data/vek/{}/CacheFiles/{}/{}", source.name, hash.substr(0, 2), hash));
}

std::string PackageTest::TextOf(const std::shared_ptr<AssetHandle>& handle) {
  const auto text = Await(handle)->GetAssetObject<TextAsset>();
  return text ? text->Bytes() : "failed: " + handle->LastError();
}

void PackageTest::AddServices(OnlineParameters& parameters) {
  parameters.RemoteServices =
      std::make_shared<hotupdate::RemoteServices>(Server().Url() + "/main", Server().Url() + "/fallback");
  parameters.BuildinQueryServices = std::make_shared<GameQueryServices>();
  parameters.DecryptionServices = std::make_shared<AESDescryption>();
}

}  // namespace tests
