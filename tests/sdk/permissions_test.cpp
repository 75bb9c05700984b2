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

  user.erase(camera);
  EXPECT_EQ(Preferences::GetInt(camera), 1);
  EXPECT_EQ(PermissionSdk::GetPermissionState(PermissionType::Camera), NotAllow) << "it has been revoked";
  EXPECT_EQ(PermissionSdk::GetPermissionState(static_cast<PermissionType>(7)), NotAllow);
  EXPECT_EQ(Logged("未定义的授权7"), 1);
}

}  // namespace
}  // namespace tests
