#include "platform/sdl/StartFailureBox.h"

#include <SDL.h>

#include "platform/sdl/SdlError.h"

namespace sdl {

bool StartFailureBox::show(const std::string& text, std::string& error) {
  // The dummy driver asks for no display at all (tests, measurements); SDL would still put
  // the box on the desktop's display and wait there for a click.
  if (const char* driver = SDL_getenv("SDL_VIDEODRIVER");
      driver && SDL_strcmp(driver, "dummy") == 0) {
    error = "the dummy video driver shows none";
    return false;
  }
  // Needs no window of the game's and works before or after SDL's video has started.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "仙途", text.c_str(), nullptr) == 0)
    return true;
  error = lastSdlError();
  return false;
}

}  // namespace sdl
