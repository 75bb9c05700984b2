#pragma once

#include "player/front_end.h"
#include "player/painter.h"

namespace player {

/// A window as the screen. The screen's size follows the window's; closing it quits.
class Window final : public FrontEnd {
 public:
  /// Null if there is no display to open one on.
  static std::unique_ptr<Window> TryOpen();

  void ReadInput() override;
  void Present() override { _painter.Paint(); }
  void OpenUrl(const std::string& url) override;

 private:
  /// Keeps SDL's video running. It throws if there is no display.
  struct Video {
    Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_Quit(); }
  };

  Window();

  Video _video;
  Owned<SDL_Window, SDL_DestroyWindow> _window;
  Owned<SDL_Renderer, SDL_DestroyRenderer> _renderer;
  Painter _painter;
};

}  // namespace player
