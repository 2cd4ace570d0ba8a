#pragma once

#include <filesystem>

namespace sdl {

// Where the player's own files go, as the platform says. On a Linux desktop the XDG base
// folders (the save in the data folder, the debug log and the window's place in the state
// folder, the player's settings in the config folder, what can be made again in the cache
// folder); elsewhere, a phone first, there is no XDG and all are SDL's preference folder of
// the game.
class UserFolders {
 public:
  static std::filesystem::path data();
  static std::filesystem::path state();
  static std::filesystem::path config();
  static std::filesystem::path cache();
};

}  // namespace sdl
