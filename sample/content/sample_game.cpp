#include "content/sample_game.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/voice.h"
#include "engine/core/file.h"
#include "engine/core/json.h"

namespace sample {
namespace {

using engine::Json;
using engine::ReadFile;

AssetSource SourceFile(const std::string& name) {
  return {"Assets/Game/" + name, ReadFile(SAMPLE_SOURCE_DIR "/game/assets/" + name)};
}

AssetSource Module(const std::string& location, const std::string& target, const SigningKey& key) {
  return {"Assets/Code/" + location + ".bytes", key.Sign(ReadFile(SAMPLE_BINARY_DIR "/libsample_" + target + ".so"))};
}

}  // namespace

PackageSource GamePackage(const std::string& version, const SigningKey& key) {
  PackageSource package{{.name = "TZ840", .version = version}};
  package.bundles = {
      {.name = "metadata.bundle",
       .assets = {{"Assets/Code/mscorlib.dll.bytes", R"({"module": "launcher", "interfaceVersion": 1})"}}},
      {.name = "code.bundle",
       .assets = {Module("Common_Zelmor.GameFramework.RunTime.dll", "framework", key),
                  Module("Common_Zelmor.PuzzleFramework.RunTime.dll", "puzzle", key),
                  Module("Common_Zelmor.CommonConfig.RunTime.dll", "config", key),
                  Module("Zelmor.TZ840.RunTime.dll", "game", key)},
       .encrypted = true},
      {.name = "level.bundle",
       .assets = {SourceFile("GamePlay.object"), SourceFile("Level.scene"), SourceFile("LevelPortrait.scene"),
                  SourceFile("Ripple.object")},
       .dependencies = {3},
       .deflated = true},
      {.name = "art.bundle",
       .assets = {SourceFile("Picture.png"),
                  SourceFile("Disc.png"),
                  {"Assets/Game/Voice.wav", SynthesizeVoice({750, 130, 520, 0}, 0.25)}}},
  };
  return package;
}

PackedPackage Publish(ContentServer& server, const PackageSource& package, const std::string& folder) {
  PackedPackage packed = Pack(package);
  Publish(server, package, packed, folder);
  return packed;
}

void Publish(ContentServer& server, const PackageSource& package, const PackedPackage& packed,
             const std::string& folder) {
  server.Put(folder, packed.files);
  server.Put("/DecryptionInfo.json", Json::array({package.key, package.iv}).dump());
  // Last, so that no launch learns of a version before its files are there.
  server.Put(folder, {{"VersionInfo.json", package.version}, {"WhiteVersionInfo.json", package.version}});
}

Files ApplicationFiles(const std::string& serverUrl, const SigningKey& key, const std::string& extraConfig,
                       const Identity& identity) {
  Json config = {{"channelId", 7},          {"platform", "android"},
                 {"channel", "sample"},     {"versionCode", kApplicationVersion},
                 {"defaultUrl", serverUrl}, {"httpUrl", serverUrl + "/platform"}};
  config.update(Json::parse(extraConfig));
  const Json app = {{"identifier", identity.identifier},
                    {"buildId", identity.buildId},
                    {"codeSigningKey", "signing_key.pem"},
                    {"javaClassPath", {HostJar()}}};
  const Json sdkConfig = {{"applovin_SDK_Key", "ad-key"}, {"reward_unit_id", "reward"}, {"banner_unit_id", ""},
                          {"insert_unit_id", "insert"},   {"native_unit_id", 4711},     {"hx_product", 840}};
  return {{"app.json", app.dump(2)},
          {"signing_key.pem", key.PublicPem()},
          {"resources/ChannelConfig.json", config.dump(2)},
          {"resources/ChannelSDKConfig.json", sdkConfig.dump(2)}};
}

std::string HostJar() { return SAMPLE_BINARY_DIR "/sample_host.jar"; }

}  // namespace sample
