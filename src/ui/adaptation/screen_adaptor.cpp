/*
 * Finds the camera, panel, scaler and bars that an adaptor works on, and writes layout values into
 * them. The lookups end in Require, so a missing object raises an exception that says what is
 * needed. FindPanelAndScaler has to run before StretchPanel and SetScaler, which use the fields it
 * fills.
 */
#include "ui/adaptation/screen_adaptor.h"

#include <fmt/format.h>

#include <cmath>

namespace ui {
namespace {

using namespace engine;

template <class T>
T& Require(T* found, const std::string& what) {
  if (!found) throw std::runtime_error("The screen adaptor needs " + what);
  return *found;
}

}  // namespace

void ScreenAdaptor::SceneBars::Place(int axis, float edge) const {
  constexpr float kThickness = 10, kLength = 50;
  Vec2 size{kLength, kLength};
  size[axis] = kThickness;
  Vec2 centre;
  // Pushes the centre outwards by half the thickness, so that the inner side of a bar of unit size
  // lies on the edge: 5.4 gives 10.4, and -10.4 for the opposite bar.
  centre[axis] = edge + std::copysign(kThickness / 2, edge);
  for (const auto& [bar, at] : {std::pair(mask1, centre), std::pair(mask2, -centre)}) {
    bar->SetLocalScale({size.x, size.y, 0});
    bar->SetLocalPosition({at.x, at.y, 1});
  }
}

// A positive shift moves opposite bars apart by equal amounts. Positions are set, not added to, so
// a repeated call changes nothing.
void ScreenAdaptor::UiBars::Place(Vec2 shift) const {
  maskTop->anchoredPosition = {0, shift.y};
  maskBottom->anchoredPosition = {0, -shift.y};
  maskLeft->anchoredPosition = {-shift.x, 0};
  maskRight->anchoredPosition = {shift.x, 0};
}

SceneObject& ScreenAdaptor::RequireChild(SceneObject& parent, const std::string& path) {
  return Require(parent.FindChild(path), fmt::format("\"{}\" under \"{}\"", path, parent.Name()));
}

Camera& ScreenAdaptor::RequireCamera() const { return Require(_mainCamera.Get(), "a main camera"); }

// The prefix brings its own slash, as in "SceneMask/", whereas FindUiBars adds one to the holder's
// name.
ScreenAdaptor::SceneBars ScreenAdaptor::FindSceneBars(const std::string& pathPrefix) const {
  SceneObject& camera = RequireCamera().Object();
  return {RequireChild(camera, pathPrefix + "mask1").GetTransform(),
          RequireChild(camera, pathPrefix + "mask2").GetTransform()};
}

ScreenAdaptor::UiBars ScreenAdaptor::FindUiBars(const std::string& holderName) const {
  const auto find = [&](const std::string& name) -> UiRect& {
    return Require(RequireChild(Object(), holderName + '/' + name).GetComponent<UiRect>(), "a UiRect on " + name);
  };
  return {find("maskTop"), find("maskBottom"), find("maskLeft"), find("maskRight")};
}

void ScreenAdaptor::FindPanelAndScaler() {
  _panel = Require(Object().GetComponent<UiRect>(), "a UiRect on its panel");
  _scaler = Require(Object().GetComponentInParents<CanvasScaler>(), "a CanvasScaler on or above its panel");
  const SceneObject* parent = Object().Parent();
  // A panel without a parent fails in the same way as one whose parent has no UiRect.
  _parent = Require(parent ? parent->GetComponent<UiRect>() : nullptr, "a UiRect on its panel's parent");
}

void ScreenAdaptor::StretchPanel() const {
  _panel->anchorMin = {0, 0};
  _panel->anchorMax = {1, 1};
  _panel->SetLocalPosition({});
}

void ScreenAdaptor::SetScaler(Vec2 referenceResolution, float match) const {
  _scaler->referenceResolution = referenceResolution;
  _scaler->matchWidthOrHeight = match;
}

}  // namespace ui
