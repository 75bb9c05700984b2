#include "ui/effects/fill_image.h"

#include <cmath>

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
  const auto boundary = [&](int k) { return _vertScratch[k][axis]; };
  if (boundary(3) <= boundary(0)) return;

  const float end = std::lerp(boundary(0), boundary(3), FillAmount());
  const int lastSlice = end >= boundary(2) ? 2 : (end >= boundary(1) ? 1 : 0);
  if (const float length = boundary(lastSlice + 1) - boundary(lastSlice); length != 0) {
    // A border is cropped together with its texture; the centre is squeezed.
    float& farUv = _uvScratch[lastSlice + 1][axis];
    if (lastSlice != 1) farUv = std::lerp(_uvScratch[lastSlice][axis], farUv, (end - boundary(lastSlice)) / length);
    _vertScratch[lastSlice + 1][axis] = end;
  }

  std::array counts = {3, 3};
  counts[axis] = lastSlice + 1;
  AddSlices(toFill, _vertScratch, _uvScratch, counts);
}

}  // namespace ui
