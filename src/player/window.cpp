/*
 * Shows the scene in an SDL window and turns SDL's events into the engine's input state and screen
 * size. Video, window, renderer and painter are built in that order and destroyed in reverse, so
 * each outlives what depends on it.
 */
#include "player/window.h"

#include <cstdlib>

#include "engine/application/application.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace player {
namespace {

using namespace engine;

// Takes the size that Screen has at this moment, so a requested size must be set before the window
// is opened.
SDL_Window* CreateWindow() {
  const Vec2 size = Screen::Current().size;
  return SDL_CreateWindow(Application::Current().identifier.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          static_cast<int>(size.x), static_cast<int>(size.y), SDL_WINDOW_RESIZABLE);
}

// SDL counts y from the top, the engine from the bottom: in a window 720 high, a click at 20
// becomes 700.
Vec2 ToScreen(int x, int y) { return {static_cast<float>(x), Screen::Current().size.y - static_cast<float>(y)}; }

}  // namespace

std::unique_ptr<Window> Window::TryOpen() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
  try {
    // The constructor is private, out of make_unique's reach. If a later member throws, those
    // already built are destroyed, which shuts SDL down again.
    return std::unique_ptr<Window>(new Window);
  } catch (const std::runtime_error& error) {
    Log::Warning(std::string("No window can be opened, so the terminal is the screen. ") + error.what());
    return nullptr;
  }
}

Window::Video::Video() {
  // Leaves SIGINT and SIGTERM to the program's own handlers. It must be set before SDL_Init.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  // Where there is no display, SDL falls back to one that nobody can see, and calls that a success.
  if (const std::string driver = SDL_GetCurrentVideoDriver(); driver == "offscreen" || driver == "dummy") {
    // The destructor does not run for a constructor that throws, so SDL is shut down here.
    SDL_Quit();
    throw std::runtime_error("The display does not answer");
  }
}

Window::Window()
    : _window(Checked(CreateWindow())),
      _renderer(Checked(SDL_CreateRenderer(_window.get(), -1, 0))),
      _painter(_renderer.get()) {}

void Window::ReadInput() {
  Input& input = Input::Current();
  SDL_Event event;
  // Stopping at a button's event gives each of them a frame, and a position, of its own.
  while (!input.mouseWentDown && !input.mouseWentUp && SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      Application::Quit();
    } else if (event.type == SDL_MOUSEMOTION) {
      input.mousePosition = ToScreen(event.motion.x, event.motion.y);
    } else if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
               event.button.button == SDL_BUTTON_LEFT) {
      input.mousePosition = ToScreen(event.button.x, event.button.y);
      (event.type == SDL_MOUSEBUTTONDOWN ? input.mouseWentDown : input.mouseWentUp) = true;
    }
  }

  int width = 0, height = 0;
  SDL_GetWindowSize(_window.get(), &width, &height);
  // A width or height of zero keeps the last usable size.
  if (width > 0 && height > 0) Screen::Current().size = {static_cast<float>(width), static_cast<float>(height)};
}

void Window::OpenUrl(const std::string& url) {
  // Printed first, so that the address is at hand even if no browser opens.
  PrintLine(url);
  SDL_OpenURL(url.c_str());
}

}  // namespace player
