#include "platform/sdl/VideoStart.h"

#include <SDL.h>

namespace sdl {

VideoStart::VideoStart(const std::string& windowTitle) {
  setHints(windowTitle);
  started_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

VideoStart::~VideoStart() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void VideoStart::setHints(const std::string& windowTitle) {
  SDL_SetHint(SDL_HINT_APP_NAME, windowTitle.c_str());
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR,
              "0");  // a desktop game, not a full-screen one
}

std::string VideoStart::unseenDriver() {
  // Only a driver asked for by name (the tests' dummy) is taken as it is.
  if (const char* requested = SDL_getenv("SDL_VIDEODRIVER"); requested && *requested) return "";
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  for (const char* display : {"x11", "wayland", "cocoa", "windows", "android", "uikit"})
    if (driver == display) return "";
  return driver;
}

}  // namespace sdl
