/*
 * Runs the round of a tap effect: each frame first ends the effects whose time is over, then
 * starts one for each new touch, or for a mouse click on devices that are not mobile. Spent
 * instances go back to a pool, from which the next tap takes one before a new one is made.
 * Expiring first lets a tap reuse an instance that ended in the same frame.
 */
#include "ui/effects/ui_screen_tap_vfx.h"

#include <algorithm>

#include "common/loger.h"
#include "engine/application/device.h"
#include "engine/core/clock.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/object_builder.h"
#include "engine/ui/input.h"

namespace ui {
namespace {

using namespace engine;

bool IsGone(const Ref<SceneObject>& instance) { return !instance || instance->IsBeingDestroyed(); }

}  // namespace

void UIScreenTapVFX::Read(const ComponentFields& fields) {
  fields.Read("VFXLifeTime", VFXLifeTime);
  fields.Read("VFXCapacity", VFXCapacity);
  fields.Read("VFXGO", VFXGO);
  fields.Read("VFXRenderCamera", VFXRenderCamera);
  fields.Read("VFXParentContainer", VFXParentContainer);
}

void UIScreenTapVFX::OnCreate() {
  if (!VFXGO) common::Loger::LogError("缺少对应的特效资源。");
  SetEnabled(VFXGO != nullptr);
}

void UIScreenTapVFX::OnFrame() {
  Expire();
  const Input& input = Input::Current();
  if (Device::Current().IsMobile()) {
    for (const Touch& touch : input.touches) {
      if (touch.phase == TouchPhase::Began) Spawn(touch.position);
    }
  } else if (input.mouseWentDown) {
    Spawn(input.mousePosition);
  }
}

void UIScreenTapVFX::Expire() {
  const auto isOver = [](const VFXInfo& effect) { return Clock::FrameTime() > effect.EndTime; };
  // Newest first, so that while there is room the oldest of those ending together lands at the
  // back of the pool, where TakeInstance looks first.
  std::for_each(_activeVFXList.rbegin(), _activeVFXList.rend(), [&](const VFXInfo& effect) {
    if (isOver(effect) && !IsGone(effect.VFXGo)) ReturnToPool(*effect.VFXGo);
  });
  std::erase_if(_activeVFXList, isOver);
}

void UIScreenTapVFX::Spawn(Vec2 screenPoint) {
  // Container() throws if the set-up is incomplete, and does so before an instance leaves the
  // pool.
  const Vec2 point = Container().ScreenToLocal(screenPoint, VFXRenderCamera.Get());
  SceneObject& instance = TakeInstance();
  instance.SetParent(&Container().Object());
  if (auto* rect = instance.GetComponent<UiRect>()) {
    rect->anchoredPosition = point;
  } else {
    instance.GetTransform().SetLocalPosition({point.x, point.y, 0});
  }
  instance.GetTransform().SetLocalScale({100, 100, 100});
  instance.SetActive(true);
  _activeVFXList.push_back({instance, Clock::FrameTime() + VFXLifeTime});
}

SceneObject& UIScreenTapVFX::TakeInstance() {
  // Pooled instances can be destroyed from outside, so the dead ones go before the back is
  // dereferenced.
  std::erase_if(_vfxGoPool, IsGone);
  if (!VFXGO) throw std::runtime_error("UIScreenTapVFX needs a VFXGO");
  if (_vfxGoPool.empty()) return Instantiate(*VFXGO);
  SceneObject& instance = *_vfxGoPool.back();
  _vfxGoPool.pop_back();
  return instance;
}

void UIScreenTapVFX::ReturnToPool(SceneObject& instance) {
  // With a capacity of 0 every spent instance is destroyed.
  if (std::ssize(_vfxGoPool) >= VFXCapacity) return instance.Destroy();
  instance.SetParent(&Container().Object());
  instance.GetTransform().SetLocalScale({});
  instance.SetActive(false);
  _vfxGoPool.emplace_back(instance);
}

UiRect& UIScreenTapVFX::Container() const {
  if (!VFXParentContainer) throw std::runtime_error("UIScreenTapVFX needs a VFXParentContainer");
  if (!VFXRenderCamera && !VFXParentContainer->IsOnCanvas()) {
    throw std::runtime_error("UIScreenTapVFX needs a VFXRenderCamera for a container that is not on a canvas");
  }
  return *VFXParentContainer;
}

}  // namespace ui
