#pragma once

#include "engine/ui/image.h"

namespace ui {

/// A filled image that keeps its nine-slice grid: the borders stay their proper size, and are cropped only while the
/// fill ends inside them. It grows from the left or the bottom. With a radial fill, another image type or a sprite
/// without a border it is an ordinary image. A rebuild allocates nothing.
class FillImage : public engine::Image {
 protected:
  void PopulateMesh(engine::Mesh& mesh) override;

 private:
  void GenerateSlicedSprite(engine::Mesh& toFill);

  engine::SliceGrid _vertScratch;
  engine::SliceGrid _uvScratch;
};

}  // namespace ui
