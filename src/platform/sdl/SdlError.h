#pragma once

#include <string>

namespace sdl {

// The last error SDL (or one of its libraries, which share the slot) reported.
std::string lastSdlError();

}  // namespace sdl
