#pragma once

#include <string>

namespace sdl {

// What a windowed start that ends before its window tells the player: a launcher shows no
// terminal, so the reason goes into a small window of its own (and to stderr as well). It is
// drawn with the game's Chinese face: the system's own message box draws with the display's
// core fonts, which often hold no Chinese.
class StartFailureBox {
 public:
  // Blocks until the player closes the box or a stop signal comes. False with the reason
  // when no box can be shown (no display), so the caller can say that too.
  static bool show(const std::string& text, std::string& error);
};

}  // namespace sdl
