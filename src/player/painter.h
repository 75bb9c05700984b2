#pragma once

#include <map>
#include <vector>

#include "engine/ui/graphic.h"
#include "player/typesetter.h"

namespace player {

/// Draws the scene's graphics with an SDL renderer, which must outlive it.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}

  /// A graphic that cannot be drawn is logged and disabled.
  void Paint();

 private:
  class Projection;
  void Draw(engine::MeshGraphic& graphic, const Projection& toScreen);
  void Draw(const engine::Label& label, const Projection& toScreen);
  SDL_Texture* Upload(const std::shared_ptr<engine::Texture>& texture);

  SDL_Renderer* _renderer;
  Typesetter _typesetter;
  /// Each lives as long as its asset.
  std::map<std::weak_ptr<engine::Texture>, SdlTexture, std::owner_less<>> _textures;
  /// The texts of this frame, and those of the last one that have not been asked for again.
  std::map<Typesetter::Block, SdlTexture> _texts, _staleTexts;
  std::vector<SDL_Vertex> _vertices;
};

}  // namespace player
