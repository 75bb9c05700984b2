#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/component_fields.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Sprite ReadSprite(const ComponentFields& fields) {
  Sprite sprite;
  fields.Read("texture", sprite.texture);
  fields.Read("border", sprite.border);
  fields.Read("padding", sprite.padding);
  fields.Read("pixelsPerUnit", sprite.pixelsPerUnit);
  if (!sprite.texture) fields.Reject("texture", "given");
  if (sprite.pixelsPerUnit <= 0) fields.Reject("pixelsPerUnit", "above 0");
  return sprite;
}

Rect Inset(Rect rect, Edges edges) { return {rect.min + edges.low, rect.max - edges.high}; }

Rect LowerPart(Rect rect, Vec2 fractions) { return {rect.min, rect.At(fractions)}; }

}  // namespace

Rect Sprite::InnerUv() const {
  const Vec2 size = texture ? texture->Size() : Vec2{1, 1};
  const Vec2 pixel{1 / size.x, 1 / size.y};
  return Inset(outerUv, {border.low * pixel, border.high * pixel});
}

const Sprite* Image::ActiveSprite() const {
  if (overrideSprite) return &*overrideSprite;
  return sprite ? &*sprite : nullptr;
}

std::shared_ptr<Texture> Image::GetTexture() const { return ActiveSprite() ? ActiveSprite()->texture : nullptr; }

float Image::PixelsPerUnit() const {
  return ActiveSprite() ? ActiveSprite()->pixelsPerUnit / Canvas::kReferencePixelsPerUnit : 1;
}

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0F, 1.0F); }

void Image::Read(const ComponentFields& fields) {
  Graphic::Read(fields);
  if (const auto spriteFields = fields.Record("sprite")) sprite = ReadSprite(*spriteFields);
  fields.Read("imageType", type, {"Simple", "Sliced", "Tiled", "Filled"});
  fields.Read("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
  fields.Read("fillCenter", fillCenter);
  fields.Read("fillAmount", _fillAmount);
  SetFillAmount(_fillAmount);
}

void Image::PopulateMesh(Mesh& mesh) {
  const Sprite* active = ActiveSprite();
  const Rect rect = Inset(PixelAdjustedRect(), active ? active->padding / PixelsPerUnit() : Edges());
  const Rect uv = active ? active->outerUv : Sprite().outerUv;

  if (type == Type::Sliced && active && active->HasBorder()) {
    SliceGrid positions, uvs;
    ComputeSlices(positions, uvs);
    AddSlices(mesh, positions, uvs, {3, 3});
  } else if (type == Type::Tiled && GetTexture()) {
    AddTiles(mesh, rect, uv);
  } else if (type != Type::Filled) {
    mesh.AddQuad(rect, color.ToBytes(), uv);
  } else if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    const Vec2 shown = fillMethod == FillMethod::Horizontal ? Vec2{_fillAmount, 1} : Vec2{1, _fillAmount};
    mesh.AddQuad(LowerPart(rect, shown), color.ToBytes(), LowerPart(uv, shown));
  } else {
    AddSweep(mesh, rect, uv);
  }
}

Edges Image::GetAdjustedBorders(Edges border, Rect adjustedRect) const {
  const Vec2 layoutSize = LayoutRect().Size();
  const Vec2 size = adjustedRect.Size();
  for (const int axis : {0, 1}) {
    const auto scaleBy = [&](float factor) {
      border.low[axis] *= factor;
      border.high[axis] *= factor;
    };
    if (layoutSize[axis] != 0) scaleBy(size[axis] / layoutSize[axis]);
    const float both = border.low[axis] + border.high[axis];
    if (both != 0 && size[axis] < both) scaleBy(size[axis] / both);
  }
  return border;
}

void Image::ComputeSlices(SliceGrid& positions, SliceGrid& uvs) const {
  const Sprite& active = *ActiveSprite();
  const Rect rect = PixelAdjustedRect();
  const Rect outer = Inset(rect, active.padding / PixelsPerUnit());
  const Rect inner = Inset(rect, GetAdjustedBorders(active.border / PixelsPerUnit(), rect));
  const Rect innerUv = active.InnerUv();
  positions = {outer.min, inner.min, inner.max, outer.max};
  uvs = {active.outerUv.min, innerUv.min, innerUv.max, active.outerUv.max};
}

void Image::AddSlices(Mesh& mesh, const SliceGrid& positions, const SliceGrid& uvs, std::array<int, 2> counts) const {
  for (int x = 0; x < counts[0]; ++x) {
    for (int y = 0; y < counts[1]; ++y) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      const auto cell = [x, y](const SliceGrid& grid) {
        return Rect{{grid[x].x, grid[y].y}, {grid[x + 1].x, grid[y + 1].y}};
      };
      mesh.AddQuad(cell(positions), color.ToBytes(), cell(uvs));
    }
  }
}

void Image::AddTiles(Mesh& mesh, Rect rect, Rect uv) const {
  constexpr float kMaxTilesPerAxis = 128;
  const Vec2 natural = GetTexture()->Size() * uv.Size() / PixelsPerUnit();
  const Vec2 smallest = rect.Size() / kMaxTilesPerAxis;
  const Vec2 tile{std::max(natural.x, smallest.x), std::max(natural.y, smallest.y)};
  for (Vec2 at = rect.min; at.y < rect.max.y; at = {rect.min.x, at.y + tile.y}) {
    for (; at.x < rect.max.x; at.x += tile.x) {
      const Vec2 shown{std::min((rect.max.x - at.x) / tile.x, 1.0F), std::min((rect.max.y - at.y) / tile.y, 1.0F)};
      mesh.AddQuad({at, at + tile * shown}, color.ToBytes(), LowerPart(uv, shown));
    }
  }
}

/// A fan of triangles, with one spoke every 45 degrees so that every corner has one.
void Image::AddSweep(Mesh& mesh, Rect rect, Rect uv) const {
  struct Sweep {
    Vec2 hub, reach;
    float firstEighth, eighths;
  };
  static constexpr std::array<Sweep, 3> kSweeps = {
      {{{0, 0}, {1, 1}, 0, 2}, {{0.5F, 0}, {0.5F, 1}, -2, 4}, {{0.5F, 0.5F}, {0.5F, 0.5F}, 0, 8}}};
  const Sweep& sweep = kSweeps[static_cast<int>(fillMethod) - static_cast<int>(FillMethod::Radial90)];

  const auto addVertex = [&](Vec2 at) {
    mesh.vertices.push_back({{rect.At(at).x, rect.At(at).y, 0}, color.ToBytes(), uv.At(at)});
  };
  addVertex(sweep.hub);
  const float swept = sweep.eighths * _fillAmount;
  for (int spoke = 0; spoke <= static_cast<int>(std::ceil(swept)); ++spoke) {
    const float angle =
        (sweep.firstEighth + std::min(static_cast<float>(spoke), swept)) * std::numbers::pi_v<float> / 4;
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    addVertex(sweep.hub + sweep.reach * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    if (spoke > 0) mesh.indices.insert(mesh.indices.end(), {0, spoke, spoke + 1});
  }
}

}  // namespace engine
