#pragma once

#include <memory>
#include <span>

struct SDL_Window;
struct SDL_Rect;

namespace sdl {

// Puts rectangles of a software window's pixels on its X server without waiting for the
// server's answer. SDL's own update ends each present with a round trip (XSync), which puts
// the game to sleep and wakes it once more every frame. Every request of this connection
// is handled in order, so what is put here is on the screen before anything drawn later.
class X11Presenter {
 public:
  // None when the window is not on an X server (or the game was built without X11).
  static std::unique_ptr<X11Presenter> open(SDL_Window* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Sends the rectangles (window pixels, inside the window) of the window's surface, as SDL's
  // renderer left them; false when the surface cannot be read (then nothing is sent).
  bool put(std::span<const SDL_Rect> rects);

 private:
  struct Connection;
  explicit X11Presenter(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace sdl
