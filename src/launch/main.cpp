#include "launch/main.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "assets/package/vek_assets.h"
#include "assets/services/aes_descryption.h"
#include "common/loger.h"
#include "engine/application/application.h"
#include "engine/code/code_runtime.h"
#include "engine/content/resources.h"
#include "engine/scene/component_fields.h"
#include "hotupdate/content_addresses.h"
#include "hotupdate/http_service.h"
#include "launch/update_puzzle_game_package.h"
#include "sdk/bridge/sdk_manager.h"
#include "sdk/reporting/hx_data_reporter.h"

namespace launch {
namespace {

using namespace engine;
using assets::VekAssets;
using common::Loger;
using Reporter = sdk::HXDataReporter;

constexpr const char* kKeyEvent = sdk::HXDataReporterEvent::RequestDecryption;
constexpr const char* kPackageName = UpdatePuzzleGamePackage::kPackageName;
constexpr const char* kMetadata = "mscorlib.dll";
constexpr const char* kGamePlay = "GamePlay";
/// Each may use those before it.
constexpr std::array kAssemblies = {
    "Common_Zelmor.GameFramework.RunTime.dll",
    "Common_Zelmor.PuzzleFramework.RunTime.dll",
    "Common_Zelmor.CommonConfig.RunTime.dll",
    "Zelmor.TZ840.RunTime.dll",
};

/// The key and the initialisation vector.
std::optional<std::pair<std::string, std::string>> ParseKeyInfo(const std::string& body) {
  try {
    const Json texts = ParseJson(body, "DecryptionInfo");
    if (texts.is_array() && texts.size() >= 2 && texts[0].is_string() && texts[1].is_string()) {
      return std::pair(texts[0].get<std::string>(), texts[1].get<std::string>());
    }
    return std::nullopt;
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

constexpr hotupdate::TextFormat kKeyInfoFormat = {
    [](const std::string& body) { return ParseKeyInfo(body).has_value(); }, "an array of two strings"};

/// Waits for a load that the launch cannot do without.
template <class Handle>
Routine<std::shared_ptr<Handle>> Require(std::string location, std::shared_ptr<Handle> handle) {
  co_await Until([&] { return !handle->IsValid() || handle->IsDone(); });
  if (handle->Status() != assets::EOperationStatus::Succeed) {
    throw std::runtime_error(fmt::format("{} cannot be loaded. {}", location, handle->LastError()));
  }
  co_return handle;
}

}  // namespace

void Main::QuitGame() { Application::Quit(); }

void Main::Read(const ComponentFields& fields) {
  fields.Read("targetFPS", targetFPS);
  fields.Read("useAb", useAb);
  fields.Read("playMode", playMode,
              {"EditorSimulateMode", "OfflinePlayMode", "HostPlayMode", "SubGameHostPlayMode", "WebPlayMode"});
}

void Main::OnError(const std::exception& error) {
  Halt();
  if (_gameHotUpdate) return _gameHotUpdate->Fail(error.what());
  // Before the update, or after the hand-over has taken the coordinator away: there is no update for it to fail.
  Loger::LogError(error.what());
  ShowQuitTip();
}

void Main::ShowQuitTip() {
  const auto show = [] {
    hotupdate::UIHotUpdate& dialog = hotupdate::UIHotUpdate::Place();
    dialog.StartHotUpdate(*ChannelConfig);
    dialog.ShowConnectTip(QuitGame);
  };
  if (!ChannelConfig || !RunLogged("the quit tip", show)) QuitGame();
}

Routine<> Main::StartUp() {
  ChannelConfig = common::ChannelConfig::Load();
  playMode = assets::EPlayMode::HostPlayMode;
  useAb = true;
  sdk::SDKManager::Init(ChannelConfig->useSdk);
  Application::Current().targetFrameRate = targetFPS;
  co_await Seconds(2);

  hotupdate::HttpService::Init(ChannelConfig);
  VekAssets::Initialize();
  SceneObject& hotUpdate = Instantiate(*Resources::Require<ObjectTemplate>("HotUpdate"));
  hotUpdate.SetName("HotUpdate");
  _gameHotUpdate = hotUpdate.GetComponent<hotupdate::GameHotUpdate>();
  if (!_gameHotUpdate) throw FormatError("HotUpdate", "the template lacks a GameHotUpdate");
  _gameHotUpdate->StartUpdate(ChannelConfig, useAb, playMode, std::make_shared<UpdatePuzzleGamePackage>());
  co_await Until([this] { return _gameHotUpdate->IsDone(); });

  _gameHotUpdate->IsSuccess() ? RequestDecryption() : Loger::LogError("热更新失败，资源错误，请退出游戏后重新启动");
}

void Main::RequestDecryption() {
  Reporter::SendStart(kKeyEvent);
  _keyRequest = hotupdate::RequestText(hotupdate::DecryptionInfoUrl(*ChannelConfig), kKeyInfoFormat,
                                       Bind(&Main::OnDecryptionReply));
}

void Main::OnDecryptionReply(const hotupdate::TextReply& reply) {
  _keyRequest.reset();
  if (!reply.succeeded) {
    Loger::LogError("RequestDecryptionResponseError:" + reply.text);
    Reporter::SendFailure(kKeyEvent, reply.text);
    return _gameHotUpdate->ShowNetWorkErrorTip(Bind(&Main::RequestDecryption));
  }
  auto [key, iv] = ParseKeyInfo(reply.text).value();
  assets::AESDescryption::SetKeyInfo(std::move(key), std::move(iv));
  StartRoutine(LoadMetaDataForAotDlls());
  Reporter::SendSuccess(kKeyEvent);
}

Routine<> Main::LoadMetaDataForAotDlls() {
  co_await FetchMissingBundles();
  const auto handle =
      co_await Require(kMetadata, VekAssets::GetPackage(kPackageName)->LoadAllAssetsAsync<TextAsset>(kMetadata));
  for (const auto& image : handle->AllAssetObjects()) {
    const MetadataResult result = CodeRuntime::RegisterMetadata(static_cast<const TextAsset&>(*image).Bytes());
    if (result != MetadataResult::Ok) {
      Loger::LogError(fmt::format("加载AOT元数据DLL:{}失败, 错误码:{}", image->Name(), ToString(result)));
    }
  }
  for (const char* assembly : kAssemblies) co_await LoadGameLogicDll(kPackageName, assembly);
  co_await StartGamePlay();
}

/// Bundles can be missing though there was nothing to update: the start-up scan deletes damaged ones. Loading would
/// fetch them too, but it retries for ever, and the player would never learn that the server is not answering.
Routine<> Main::FetchMissingBundles() {
  const auto package = VekAssets::GetPackage(kPackageName);
  std::vector<std::string> locations = {kMetadata, kGamePlay};
  locations.insert(locations.end(), kAssemblies.begin(), kAssemblies.end());
  std::erase_if(locations, [&](const std::string& location) { return !package->CheckLocationValid(location); });

  using Limits = hotupdate::ResDownloader;
  const auto downloader =
      package->CreateBundleDownloader(locations, Limits::DownloadingMaxNumber, Limits::FailedTryAgain, Limits::TimeOut);
  if (downloader->TotalDownloadCount() == 0) co_return;
  downloader->BeginDownload();
  co_await downloader;
  if (!downloader->HasSucceeded()) throw std::runtime_error(downloader->Error());
}

Routine<> Main::LoadGameLogicDll(std::string packageName, std::string dllName) {
  const auto handle = co_await Require(dllName, VekAssets::GetPackage(packageName)->LoadAssetAsync<TextAsset>(dllName));
  CodeRuntime::LoadAssembly(dllName, handle->GetAssetObject<TextAsset>()->Bytes());
  handle->Release();
}

Routine<> Main::StartGamePlay() {
  std::exchange(_gameHotUpdate, nullptr)->Destroy();
  const auto handle =
      co_await Require(kGamePlay, VekAssets::GetPackage(kPackageName)->LoadAssetAsync<ObjectTemplate>(kGamePlay));
  SceneObject& gamePlay = *handle->InstantiateSync();
  gamePlay.SetName(kGamePlay);
  gamePlay.KeepAcrossScenes();
  _hasHandedOver = true;
}

}  // namespace launch
