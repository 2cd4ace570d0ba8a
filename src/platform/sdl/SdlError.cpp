/*
 * Gives SDL's last error as text that is never empty.
 */
#include "platform/sdl/SdlError.h"

#include <SDL.h>

namespace sdl {

std::string lastSdlError() {
  const char* error = SDL_GetError();
  return error && *error ? error : "unknown SDL error";
}

}  // namespace sdl
