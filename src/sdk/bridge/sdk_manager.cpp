#include "sdk/bridge/sdk_manager.h"

#include "engine/core/immortal.h"
#include "engine/java/java.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/hx_sdk.h"

namespace sdk {
namespace {

using Kind = HXSdk::CallbackTypeEnum;
using Receiver = void (*)(const Text&);

template <Kind kKind>
void Registered(const Text& text) {
  HXSdk::OnStringCallback(kKind, text);
}

/// The names by which the host addresses its answers.
const std::map<std::string_view, Receiver> kReceivers = {
    {"InitCallBack", HXSdk::InitCallBack},
    {"OnAdsCallBack", HXSdk::OnAdsCallBack},
    {"OnPayCallBack", HXSdk::OnPayCallBack},
    {"OnPayInfoCallBack", HXSdk::OnPayInfoCallBack},
    {"OnABTestingCallBack", HXSdk::OnABTestingCallBack},
    {"OnLoginCallBack", HXSdk::OnLoginCallBack},
    {"OnGetShopItemPolicy", HXSdk::OnGetShopItemPolicy},
    {"OnReadCloudData", HXSdk::OnReadCloudData},
    {"OnUnregisterCallBack", HXSdk::OnUnregisterCallBack},
    {"OnLogoutCallBack", HXSdk::OnLogoutCallBack},
    {"OnReqGameConfig", HXSdk::OnReqGameConfig},
    {"OnRequestReview", HXSdk::OnRequestReview},
    {"OnGetFirebaseMsgToken", HXSdk::OnGetFirebaseMsgToken},
    {"OnCheckPostNotificationsPermissionState", HXSdk::OnCheckPostNotificationsPermissionState},
    {"OnGetGameControl", HXSdk::OnGetGameControl},
    {"OnRequestPostNotifications", HXSdk::OnRequestPostNotifications},
    {"ResBindUserInfo", Registered<Kind::BindUserInfo>},
    {"ResUploadingRandInfo", Registered<Kind::UploadingRandInfo>},
    {"ResRankList", Registered<Kind::GetRankList>},
    {"ResRankArrayList", Registered<Kind::GetRankArrayList>},
    {"ResBatchRankList", Registered<Kind::GetBatchRankList>},
    {"ResLastDayRank", Registered<Kind::GetLastDayRank>},
    {"ResGetNewMail", Registered<Kind::ReqGetNewMail>},
    {"ResTryToChangeAccount", Registered<Kind::TryToChangeAccountWithSuccess>},
    {"ResObserveAccountLoginOtherDeviceBlock",
     [](const Text&) { Registered<Kind::ObserveAccountLoginOtherDeviceBlock>(""); }},
    {"ResServerTime", Registered<Kind::ReqServerTime>},
};

/// The launcher's player class, the activity that it holds, and the host's activity class. Nothing reads them after
/// the start; they are held for the life of the process.
struct Bound {
  std::unique_ptr<engine::JavaClass> _jc;
  std::unique_ptr<engine::JavaObject> _jo;
  std::unique_ptr<engine::JavaClass> m_context;
};

}  // namespace

void SDKManager::Init(bool useSDK) {
  m_UseSdk = useSDK;
  if (!useSDK) return;

  auto& receiver = engine::SceneObject::Create("SDKManager");
  receiver.AddComponent<SDKManager>();
  receiver.KeepAcrossScenes();
  AndroidRuntimePermissions::Init();
  try {
    auto& java = engine::Java::Current();
    auto& bound = engine::Immortal<Bound>();
    bound._jc = java.Bind(engine::Java::kPlayerClass);
    bound._jo = bound._jc->GetStaticField("activity");
    bound.m_context = java.Bind("com.hx.sdk.MainActivity");
    bound.m_context->CallStatic("Init", {receiver.Name()});
    HXSdk::Init();
  } catch (const engine::JavaError& error) {
    engine::Log::Error(std::string("The host SDK cannot be bound, so its requests will get no answer. ") +
                       error.what());
  }
}

PermissionState SDKManager::GetPermissionState(PermissionType permissionType) {
  return m_UseSdk ? AndroidRuntimePermissions::GetPermissionState(permissionType) : PermissionState::NotAllow;
}

void SDKManager::GetPostNotificationsPermissionState() {
  if (m_UseSdk) PermissionSdk::GetPostNotificationsPermissionState();
}

void SDKManager::OnStart() {
  PermissionSdk::Start();
  HXSdk::Start();
}

bool SDKManager::OnMessage(std::string_view method, const Text& text) {
  const auto receiver = kReceivers.find(method);
  if (receiver == kReceivers.end()) return false;
  receiver->second(text);
  return true;
}

}  // namespace sdk
