/*
 * Settles a permission request from the platform's current grant or the stored refusal where it
 * can, and asks the user only if neither gives the answer. Init subscribes lasting listeners that
 * log and store each outcome under the permission's name. A request with a callback adds listeners
 * of its own to the same shared callbacks object, and these go once its answer is in. What Init's
 * listeners store is what later requests and state queries read back.
 */
#include "sdk/permissions/android_runtime_permissions.h"

#include <fmt/format.h>

#include <array>

#include "engine/application/preferences.h"
#include "engine/core/log.h"

namespace sdk {
namespace {

using engine::Log;
using engine::PermissionCallbacks;
using engine::Permissions;

constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

// Ties one event of the callbacks to the state it stands for. The pointer to member lets the loops
// below subscribe and unsubscribe without naming the events.
struct Outcome {
  engine::Event<const std::string&> PermissionCallbacks::*listeners;
  PermissionState state;
  const char* logPrefix;
};

// ListenOnce keeps its listener ids by position in this table, and Init walks the same rows, so
// both follow when a row is added.
constexpr std::array<Outcome, 3> kOutcomes = {{
    {&PermissionCallbacks::denied, PermissionState::NotAllow, "回调用户已拒绝授权"},
    {&PermissionCallbacks::granted, PermissionState::Allow, "回调用户已同意授权"},
    {&PermissionCallbacks::deniedForGood, PermissionState::DontAsk, "回调用户已拒绝授权并且不再询问"},
}};

/// Null for a value that is no permission type.
const char* NameOf(PermissionType type) {
  // There is no default case: a number cast to the enumeration without a matching enumerator drops
  // out to the null below.
  switch (type) {
    case PermissionType::Microphone: return "android.permission.RECORD_AUDIO";
    case PermissionType::Camera: return "android.permission.CAMERA";
    case PermissionType::Photo: return "android.permission.READ_EXTERNAL_STORAGE";
    case PermissionType::PostNotifications: return kPostNotifications;
  }
  return nullptr;
}

bool IsGranted(const std::string& name) {
  const bool isGranted = Permissions::IsGranted(name);
  if (isGranted) Log::Info("用户已授权" + name);
  return isGranted;
}

// Compares with the number that Init's listeners stored: 2 is DontAsk, so a stored 0 or 1 does not
// count.
bool IsDeniedForGood(const std::string& name) {
  return engine::Preferences::GetInt(name) == static_cast<int>(PermissionState::DontAsk);
}

/// Hands the next outcome of one permission to `result`, once.
void ListenOnce(PermissionCallbacks& callbacks, const std::string& name,
                const AndroidRuntimePermissions::Result& result) {
  // Shared, because each closure must remove all the listeners, and the later ids do not exist yet
  // when the first closure is made.
  const auto ids = std::make_shared<std::array<engine::ListenerId, kOutcomes.size()>>();
  for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
    (*ids)[i] = (callbacks.*kOutcomes[i].listeners).Add([=, &callbacks](const std::string& answered) {
      // The events carry the answers to all requests, so one about another permission must leave
      // this listener in place.
      if (answered != name) return;
      // One outcome answers the request. Listeners left on the other events would answer again at
      // a later request for the same name.
      for (std::size_t k = 0; k < kOutcomes.size(); ++k) (callbacks.*kOutcomes[k].listeners).Remove((*ids)[k]);
      result(kOutcomes[i].state);
    });
  }
}

}  // namespace

// Builds a new callbacks object each time. After a second call, listeners added to the earlier
// object do not hear the requests made from then on.
void AndroidRuntimePermissions::Init() {
  androidCallBack = std::make_shared<PermissionCallbacks>();
  for (const Outcome& outcome : kOutcomes) {
    (*androidCallBack.*outcome.listeners).Add([outcome](const std::string& name) {
      Log::Info(outcome.logPrefix + name);
      // The requester still gets its answer if the outcome cannot be stored.
      engine::RunLogged(name, [&] { engine::Preferences::SetInt(name, static_cast<int>(outcome.state)); });
    });
  }
}

void AndroidRuntimePermissions::RequestPermission(const std::string& permissionName, Result result) {
  Log::Info("请求权限" + permissionName);
  // The live grant comes before the stored refusal, so a permission granted since then is not
  // reported as DontAsk.
  if (IsGranted(permissionName)) return engine::Notify(std::move(result), PermissionState::Allow);
  if (IsDeniedForGood(permissionName)) {
    Log::Info("用户已拒绝授权并且不再询问" + permissionName);
    return engine::Notify(std::move(result), PermissionState::DontAsk);
  }
  Log::Info("开始请求权限" + permissionName);
  if (!androidCallBack) Init();
  // Listens before asking, so that the outcome cannot come unheard. Without a callback, Init's
  // listeners still log and store it.
  if (result) ListenOnce(*androidCallBack, permissionName, result);
  Permissions::Request(permissionName, androidCallBack);
}

PermissionState AndroidRuntimePermissions::GetPermissionState(PermissionType permissionType) {
  const char* name = NameOf(permissionType);
  if (!name) {
    Log::Info(fmt::format("未定义的授权{}", static_cast<int>(permissionType)));
    return PermissionState::NotAllow;
  }
  if (IsGranted(name)) return PermissionState::Allow;
  // Not granted now: a remembered grant has been revoked since, and only a remembered refusal for good still holds.
  const bool dontAsk = IsDeniedForGood(name);
  Log::Info(fmt::format("用户未授权{},{}", name, dontAsk ? "DontAsk" : "NotAllow"));
  return dontAsk ? PermissionState::DontAsk : PermissionState::NotAllow;
}

// Passes no callbacks, so the outcomes of these requests are only logged and stored.
void PermissionSdk::Start() {
  GetNetWorkPermissionState();
  GetPostNotificationsPermissionState();
}

void PermissionSdk::GetNetWorkPermissionState() {
  AndroidRuntimePermissions::RequestPermission(Permissions::kInternet);
}

void PermissionSdk::GetPostNotificationsPermissionState(AndroidRuntimePermissions::Result result) {
  AndroidRuntimePermissions::RequestPermission(kPostNotifications, std::move(result));
}

}  // namespace sdk
