#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/Canvas.h"
#include "platform/sdl/RendererProbe.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace sdl {

class X11Presenter;

struct WindowOptions {
  std::string title = "仙途";
  ui::SizeI size{1280, 720};  // window coordinates; the pixel size is larger on a HiDPI screen
  std::optional<ui::SizeI> position;  // top-left corner on the desktop; none: centred
  bool fullscreen = false;
};

// Where the window stands, to open it there next time (size and position as a window, also
// while it is full screen).
struct WindowPlacement {
  ui::SizeI size;
  ui::SizeI position;
  bool fullscreen = false;
};

// The game's resizable, HiDPI-aware window with its renderer and canvas.
class MainWindow {
 public:
  // The message when there is no display to open a window on.
  static constexpr const char* kNoDisplay = "no display found: run with --headless, or set DISPLAY";

  // Starts SDL video and opens the window; empty and `error` set when it cannot
  // (no display: kNoDisplay followed by SDL's reason).
  // Sets what the window's libraries read from the environment; call it before any thread
  // starts (setenv is not safe beside a getenv on another thread).
  static void prepareEnvironment();
  static std::unique_ptr<MainWindow> open(const WindowOptions& options, Font& font,
                                          std::string& error);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  Canvas& canvas() { return *canvas_; }
  // Pointer events come in window coordinates; drawing is in pixels.
  ui::SizeI windowSize() const;
  ui::SizeI pixelSize() const { return canvas_->outputSize(); }
  std::uint32_t id() const;
  SDL_Window* handle() const { return window_; }
  // True when drawing goes straight into the window's pixels, which it keeps between
  // frames (SDL's software renderer); an accelerated back buffer is lost at every present.
  bool keepsPixels() const { return software_; }
  // How the changed rectangles of the window's pixels reach the screen; none: SDL's own.
  // (In the browser SDL's copies the whole window for any rectangles.)
  using ShowRects = std::function<void(SDL_Surface&, const std::vector<SDL_Rect>&)>;
  void showRectsWith(ShowRects show) { showRects_ = std::move(show); }
  // The next present shows only these areas (output pixels), when the window keeps its pixels.
  void presentOnly(std::vector<ui::Rect> areas);
  // Shows what was drawn: the whole frame, or the areas given to presentOnly() before.
  void present();

  // Once the first frame is on the screen: a window opened full screen goes full screen now,
  // and a display not asked about yet is asked whether OpenGL draws on a GPU.
  void firstFrameShown();
  // F11: full screen on the window's desktop, and back to the window as it was.
  void toggleFullscreen();
  bool fullscreen() const;
  // A minimised window has nothing on screen to draw.
  bool minimized() const;
  WindowPlacement placement() const;

 private:
  MainWindow(SDL_Window* window, SDL_Renderer* renderer, Font& font, bool software);
  // Out of full screen (or the wait for it) to `windowed`'s size and place.
  void leaveFor(const WindowPlacement& windowed);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool software_;
  ShowRects showRects_;
  std::vector<ui::Rect> areas_;
  bool wholeNext_ = true;
  std::unique_ptr<X11Presenter> x11_;  // none: SDL puts the pixels on the screen
  std::unique_ptr<Canvas> canvas_;     // released before the renderer that owns its textures
  // The window before it went full screen; marked full screen when it opened so.
  std::optional<WindowPlacement> windowed_;
  bool fullscreenDue_ = false;  // opened full screen: it goes once the first frame shows
  std::optional<RendererProbe> rendererToAsk_;  // asked once the first frame shows
};

}  // namespace sdl
