#include "ui/effects/fill_image.h"

namespace ui {

void FillImage::PopulateMesh(engine::Mesh& mesh) {
  const bool isLinear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
  if (type == Type::Filled && isLinear && ActiveSprite() && ActiveSprite()->HasBorder()) {
    GenerateSlicedSprite(mesh);
  } else {
    Image::PopulateMesh(mesh);
  }
}

void FillImage::GenerateSlicedSprite(engine::Mesh& toFill) {
  ComputeSlices(_vertScratch, _uvScratch);
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  const auto boundary = [&](int k) -> float& { return _vertScratch[k][axis]; };
  const float whole = boundary(3) - boundary(0);
  if (whole <= 0) return;

  // The fill is compared with each slice's share of the whole, so that an amount exactly at a boundary falls into
  // the later slice.
  const float fill = FillAmount();
  const float first = (boundary(1) - boundary(0)) / whole, centre = (boundary(2) - boundary(1)) / whole;
  int lastSlice = 0;
  float reached = 0;
  if (fill >= first + centre) {
    lastSlice = 2;
    reached = (fill - first - centre) / ((boundary(3) - boundary(2)) / whole);
  } else if (fill >= first) {
    lastSlice = 1;
    reached = (fill - first) / centre;
  } else {
    reached = fill / first;
  }

  if (const float length = boundary(lastSlice + 1) - boundary(lastSlice); length != 0) {
    const float cut = 1 - reached;
    boundary(lastSlice + 1) -= cut * length;
    // A border is cropped together with its texture; the centre is squeezed.
    float& farUv = _uvScratch[lastSlice + 1][axis];
    if (lastSlice != 1) farUv -= cut * (farUv - _uvScratch[lastSlice][axis]);
  }

  std::array counts = {3, 3};
  counts[axis] = lastSlice + 1;
  AddSlices(toFill, _vertScratch, _uvScratch, counts);
}

}  // namespace ui
