#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace player {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<void (*)(T*), Free>>;

using SdlSurface = Owned<SDL_Surface, SDL_FreeSurface>;
using SdlTexture = Owned<SDL_Texture, SDL_DestroyTexture>;

/// Hands back what an SDL call made, or throws its error.
template <class T>
T* Checked(T* made) {
  if (!made) throw std::runtime_error(SDL_GetError());
  return made;
}

}  // namespace player
