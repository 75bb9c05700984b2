#include <sys/wait.h>
#include <unistd.h>

#include "engine/application/preferences.h"
#include "sdk/permissions/android_runtime_permissions.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using namespace sdk;
using enum PermissionState;
using PermissionsTest = EngineTest;

TEST_F(PermissionsTest, EachRequestGetsItsOwnOutcomeWhichIsRemembered) {
  const std::string camera = "android.permission.CAMERA", microphone = "android.permission.RECORD_AUDIO";
  auto& user = Device::Current().permissionAnswers;
  user = {{camera, PermissionOutcome::Granted}, {microphone, PermissionOutcome::DeniedForGood}};
  std::vector<PermissionState> states;
  const auto askForAll = [&] {
    states.clear();
    for (const std::string& name : {std::string("other"), camera, microphone}) {
      AndroidRuntimePermissions::RequestPermission(name, [&](PermissionState state) { states.push_back(state); });
    }
  };

  askForAll();
  EXPECT_THAT(states, IsEmpty());
  Step();
  EXPECT_THAT(states, ElementsAre(NotAllow, Allow, DontAsk));
  askForAll();
  EXPECT_THAT(states, ElementsAre(Allow, DontAsk)) << "only a plain denial is asked about again";
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Microphone), DontAsk);

  Permissions::SetGranted(camera, false);
  EXPECT_EQ(Preferences::GetInt(camera), 1);
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Camera), NotAllow) << "it has been revoked";
  EXPECT_EQ(PermissionSdk::GetPermissionState(static_cast<PermissionType>(7)), NotAllow);
  EXPECT_EQ(Logged("未定义的授权7"), 1);
}

/// Runs `run` in a process of its own, as an earlier launch on the same data directory.
void RunEarlier(const std::function<void()>& run) {
  const pid_t child = ::fork();
  if (child == 0) std::_Exit(RunLogged("the earlier launch", run) ? 0 : 1);
  int status = -1;
  ::waitpid(child, &status, 0);
  ASSERT_EQ(status, 0);
}

TEST_F(PermissionsTest, GrantsLastAcrossLaunchesUntilTheSettingsChangeThem) {
  const std::string microphone = "android.permission.RECORD_AUDIO", camera = "android.permission.CAMERA";
  RunEarlier([&] {
    Device::Current().permissionAnswers = {{microphone, PermissionOutcome::Granted},
                                           {camera, PermissionOutcome::DeniedForGood}};
    for (const std::string& name : {microphone, camera}) AndroidRuntimePermissions::RequestPermission(name);
    Step();
    Permissions::SetGranted("android.permission.READ_EXTERNAL_STORAGE", true);
  });
  std::vector<PermissionState> states;
  const auto ask = [&](const std::string& name) {
    AndroidRuntimePermissions::RequestPermission(name, [&](PermissionState state) { states.push_back(state); });
  };

  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Microphone), Allow);
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Photo), Allow);
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Camera), DontAsk);
  ask(microphone);
  ask(camera);
  EXPECT_THAT(states, ElementsAre(Allow, DontAsk)) << "neither is asked about";

  Permissions::SetGranted(camera, true);
  Permissions::SetGranted(microphone, false);
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Camera), Allow);
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Microphone), NotAllow);
  ask(camera);
  ask(microphone);
  Step();
  EXPECT_THAT(states, ElementsAre(Allow, DontAsk, Allow, NotAllow)) << "a revoked grant is asked about again";
}

}  // namespace
}  // namespace tests
