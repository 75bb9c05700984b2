#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>

#include "engine/ui/graphic.h"
#include "player/sdl.h"

namespace player {

/// Sets text in the system's best font for Chinese and English.
class Typesetter {
 public:
  /// A piece of text as it is to look, in pixels.
  struct Block {
    auto operator<=>(const Block&) const = default;

    std::string text;
    int fontSize;
    int width;
    engine::Label::Alignment alignment;
  };

  /// Throws if there is no font.
  Typesetter();
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;
  ~Typesetter();

  /// White on transparent. Null if there is nothing to show.
  SdlSurface Set(const Block& block);

 private:
  std::string _fontFile;
  int _fontIndex = 0;
  std::map<int, Owned<TTF_Font, TTF_CloseFont>> _fonts;
};

}  // namespace player
