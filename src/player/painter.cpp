/*
 * Paints one frame at a time: Paint clears to the main camera's background, walks the graphics in
 * draw order and hands each to the Draw for its type, which maps points to the window through a
 * Projection. Textures made from images and from typeset text are kept between frames, so decoding
 * and typesetting are repeated only for what is new. An error in one graphic is logged and
 * disables that one, and the rest are still drawn.
 */
#include "player/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/screen.h"

namespace player {

using namespace engine;

/// From a graphic's own space to the window's, whose y grows downwards.
class Painter::Projection {
 public:
  // Under a Canvas the camera is left out, because world coordinates there already count as screen
  // pixels.
  Projection(const SceneObject& object, const Camera* camera)
      : _pose(object.GetTransform().WorldPose()), _camera(object.GetComponentInParents<Canvas>() ? nullptr : camera) {}

  SDL_FPoint operator()(Vec2 point) const {
    const Vec3 inWorld = _pose.ToOuter(Vec3{point.x, point.y, 0});
    const Vec2 onScreen = _camera ? _camera->WorldToScreen(inWorld) : inWorld.XY();
    return {onScreen.x, Screen::Current().size.y - onScreen.y};
  }

 private:
  Pose _pose;
  const Camera* _camera;
};

void Painter::Paint() {
  const Camera* camera = Camera::Main();
  const Color32 background = camera ? camera->background.ToBytes() : Color32();
  SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderClear(_renderer);

  // Last frame's texts become the stale ones. What Draw has not moved back by the end of the frame
  // is freed by this assignment in the next.
  _staleTexts = std::exchange(_texts, {});
  for (Graphic* graphic : InDrawOrder<Graphic>()) {
    const Projection toScreen(graphic->Object(), camera);
    graphic->SetEnabled(RunLogged(graphic->Object().Name(), [&] {
      if (auto* mesh = dynamic_cast<MeshGraphic*>(graphic)) Draw(*mesh, toScreen);
      if (const auto* label = dynamic_cast<Label*>(graphic)) Draw(*label, toScreen);
    }));
  }
  // The weak keys do not keep an asset alive, and owner_less keeps their order valid after it has
  // expired.
  std::erase_if(_textures, [](const auto& entry) { return entry.first.expired(); });
  SDL_RenderPresent(_renderer);
}

void Painter::Draw(MeshGraphic& graphic, const Projection& toScreen) {
  const Mesh& mesh = graphic.BuildMesh();
  _vertices.clear();
  for (const auto& [position, color, uv] : mesh.vertices) {
    _vertices.push_back({toScreen(position.XY()), {color.r, color.g, color.b, color.a}, {uv.x, 1 - uv.y}});
  }
  SDL_RenderGeometry(_renderer, Upload(graphic.GetTexture()), _vertices.data(), static_cast<int>(_vertices.size()),
                     mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void Painter::Draw(const Label& label, const Projection& toScreen) {
  constexpr float kMaxFontPixels = 512, kMaxWidthPixels = 8192;
  const Rect rect = label.LayoutRect();
  const SDL_FPoint topLeft = toScreen(rect.At({0, 1}));
  const SDL_FPoint bottomRight = toScreen(rect.At({1, 0}));
  const SDL_FPoint room{bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  // The font grows with the projected width: size 20 in a rect 200 wide that covers 400 pixels is
  // set at 40.
  const float fontPixels = label.fontSize * room.x / rect.Size().x;
  // The negated test also turns away NaN, which a rect of no width yields as 0 / 0.
  if (label.text.empty() || !(room.x >= 1 && fontPixels >= 1)) return;

  const Typesetter::Block block{label.text, static_cast<int>(std::lround(std::min(fontPixels, kMaxFontPixels))),
                                static_cast<int>(std::min(room.x, kMaxWidthPixels)), label.alignment};
  // Moves the finished texture over from the last frame. If another label has already moved the
  // same block, the extracted node is empty and inserting it does nothing.
  _texts.insert(_staleTexts.extract(block));
  SdlTexture& text = _texts[block];
  if (!text) text.reset(SDL_CreateTextureFromSurface(_renderer, _typesetter.Set(block).get()));
  int width = 0, height = 0;
  if (SDL_QueryTexture(text.get(), nullptr, nullptr, &width, &height) != 0) return;

  const SDL_FPoint size{static_cast<float>(width), static_cast<float>(height)};
  // Left, centre and right become 0, 0.5 and 1 of the spare width: with 100 pixels to spare,
  // centred text starts 50 in.
  const float alongRoom = static_cast<float>(label.alignment) / 2;
  const SDL_FRect place{std::round(topLeft.x + (room.x - size.x) * alongRoom),
                        std::round(topLeft.y + (room.y - size.y) / 2), size.x, size.y};
  const Color32 color = label.color.ToBytes();
  // The text was set in white, so modulation yields the label's own colour. Labels with equal
  // blocks share a texture, so it is set before each copy.
  SDL_SetTextureColorMod(text.get(), color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(text.get(), color.a);
  SDL_RenderCopyF(_renderer, text.get(), nullptr, &place);
}

SDL_Texture* Painter::Upload(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  SdlTexture& uploaded = _textures[texture];
  if (!uploaded) {
    const std::string& png = texture->Png();
    const SdlSurface pixels(IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG"));
    if (!pixels) throw FormatError(texture->Name(), std::string("not a PNG image. ") + IMG_GetError());
    // A throw here or above leaves an empty entry, which the next call tries to fill again.
    uploaded.reset(Checked(SDL_CreateTextureFromSurface(_renderer, pixels.get())));
    SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
  }
  return uploaded.get();
}

}  // namespace player
