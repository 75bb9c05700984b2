#pragma once

#include <array>
#include <optional>

#include "engine/ui/graphic.h"

namespace engine {

/// A picture with a nine-slice border. Fields: "texture", "border", "padding", "pixelsPerUnit".
struct Sprite {
  Rect InnerUv() const;
  bool HasBorder() const { return border != Edges(); }

  std::shared_ptr<Texture> texture;
  /// The part of the texture that the sprite takes.
  Rect outerUv{{0, 0}, {1, 1}};
  /// In sprite pixels.
  Edges border;
  /// The transparent margins that were cut off when the sprite was packed, in sprite pixels.
  Edges padding;
  float pixelsPerUnit = 100;
};

/// The boundaries of a nine-slice grid: point k holds the k-th boundary on both axes.
using SliceGrid = std::array<Vec2, 4>;

/// Shows a sprite, or a plain colour if it has none.
/// Fields: "sprite", "imageType", "fillMethod", "fillAmount", "fillCenter".
class Image : public MeshGraphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  /// A radial fill sweeps clockwise around the bottom left corner, the middle of the bottom edge, or the centre.
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const Sprite* ActiveSprite() const;
  std::shared_ptr<Texture> GetTexture() const override;
  /// Sprite pixels per unit of the rectangle.
  float PixelsPerUnit() const;
  /// The rectangle that is drawn in. Nothing is snapped to whole pixels, so it is the layout's.
  Rect PixelAdjustedRect() const { return LayoutRect(); }

  float FillAmount() const { return _fillAmount; }
  /// Clamps to 0..1.
  void SetFillAmount(float amount);

  std::optional<Sprite> sprite;
  std::optional<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillCenter = true;

 protected:
  void Read(const ComponentFields& fields) override;
  void PopulateMesh(Mesh& mesh) override;

  /// Fits a border to the drawing rectangle: where the two sides of an axis would overlap, they shrink until they meet.
  Edges GetAdjustedBorders(Edges border, Rect adjustedRect) const;
  /// The active sprite's grid, in the rectangle's space and in the texture's.
  void ComputeSlices(SliceGrid& positions, SliceGrid& uvs) const;
  /// Adds a grid's first `counts[0]` columns and `counts[1]` rows, column by column.
  void AddSlices(Mesh& mesh, const SliceGrid& positions, const SliceGrid& uvs, std::array<int, 2> counts) const;

 private:
  void AddTiles(Mesh& mesh, Rect rect, Rect uv) const;
  void AddSweep(Mesh& mesh, Rect rect, Rect uv) const;

  float _fillAmount = 1;
};

}  // namespace engine
