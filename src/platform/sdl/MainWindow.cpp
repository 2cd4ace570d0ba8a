#include "platform/sdl/MainWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/RendererProbe.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/VideoStart.h"

namespace sdl {

namespace {

// Drawing straight into the window's own pixels, which stay between frames.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
  // Not through an accelerated texture that SDL would make for the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

void MainWindow::prepareEnvironment() {
  // Without a session bus, D-Bus would start one of the game's own (dbus-launch) at every
  // launch, while the window waits: there is no bus to find, so say so.
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error))
    return;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
#endif
}

std::unique_ptr<MainWindow> MainWindow::open(const WindowOptions& options, Font& font,
                                             std::string& error) {
  VideoStart::setHints(options.title);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string(kNoDisplay) + " (" + lastSdlError() + ")";
    return nullptr;
  }
  // Without a display SDL may fall back to a driver that shows nothing (offscreen,
  // a bare console); a player would see a game running nowhere. Only a driver asked
  // for by name (the tests' dummy) is taken as it is.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if ((!requested || !*requested) && driver != "x11" && driver != "wayland" && driver != "cocoa" &&
      driver != "windows" && driver != "android" && driver != "uikit") {
    error = std::string(kNoDisplay) + " (only the '" + driver + "' video driver is available)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  const int x = options.position ? options.position->width : int(SDL_WINDOWPOS_CENTERED);
  const int y = options.position ? options.position->height : int(SDL_WINDOWPOS_CENTERED);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), x, y, options.size.width, options.size.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window) {
    error = std::string(kNoDisplay) + " (cannot open a window: " + lastSdlError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // A driver asked for by name (the tests' dummy) has no GPU to ask about.
  const bool probe = !requested || !*requested;
  const char* display = SDL_getenv("DISPLAY");
  const RendererProbe renderers(RendererProbe::defaultFile(),
                                driver + " " + (display ? display : ""));
  const RendererProbe::Answer known =
      probe ? renderers.remembered() : RendererProbe::Answer::Software;
  SDL_Renderer* renderer = nullptr;
  if (known == RendererProbe::Answer::Accelerated) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && RendererProbe::drawsOnTheCpu(renderer)) {
      // The machine changed since it was asked: from the next launch on, software at once.
      engine::log().info("OpenGL draws on the CPU here; drawing with SDL's software renderer");
      renderers.remember(RendererProbe::Answer::Software);
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  } else if (known == RendererProbe::Answer::Unknown && !renderers.askInBackground()) {
    engine::log().warn("cannot ask whether OpenGL draws on a GPU here; drawing in software");
  }
  const bool software = !renderer;
  if (!renderer) renderer = softwareRenderer(window);
  if (!renderer) {
    error = "cannot draw in the window: " + lastSdlError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  engine::log().info("window: video {}, renderer {}", SDL_GetCurrentVideoDriver(),
                     info.name ? info.name : "?");
  return std::unique_ptr<MainWindow>(
      new MainWindow(window, renderer, font, software, options.showRects));
}

MainWindow::MainWindow(SDL_Window* window, SDL_Renderer* renderer, Font& font, bool software,
                       WindowOptions::ShowRects showRects)
    : window_(window),
      renderer_(renderer),
      software_(software),
      showRects_(std::move(showRects)),
      canvas_(std::make_unique<Canvas>(renderer, font)) {}

MainWindow::~MainWindow() {
  canvas_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ui::SizeI MainWindow::windowSize() const {
  ui::SizeI size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

std::uint32_t MainWindow::id() const {
  return SDL_GetWindowID(window_);
}

void MainWindow::presentOnly(std::vector<ui::Rect> areas) {
  areas_ = std::move(areas);
  wholeNext_ = false;
}

void MainWindow::present() {
  if (!software_ || wholeNext_) {
    SDL_RenderPresent(renderer_);
  } else if (!areas_.empty()) {
    // Only the changed rectangles travel to the window system.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    rects.reserve(areas_.size());
    for (const ui::Rect& area : areas_) {
      const int left = static_cast<int>(std::floor(area.x));
      const int top = static_cast<int>(std::floor(area.y));
      rects.push_back({left, top, static_cast<int>(std::ceil(area.x + area.width)) - left,
                       static_cast<int>(std::ceil(area.y + area.height)) - top});
    }
    SDL_Surface* surface = showRects_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface) {
      showRects_(*surface, rects);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
  }
  areas_.clear();
  wholeNext_ = true;
}

bool MainWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool MainWindow::minimized() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

WindowPlacement MainWindow::placement() const {
  if (fullscreen() && windowed_) return {windowed_->size, windowed_->position, true};
  WindowPlacement placement;
  SDL_GetWindowSize(window_, &placement.size.width, &placement.size.height);
  SDL_GetWindowPosition(window_, &placement.position.width, &placement.position.height);
  placement.fullscreen = fullscreen();
  return placement;
}

void MainWindow::toggleFullscreen() {
  if (fullscreen()) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
      engine::log().warn("leaving full screen failed: {}", lastSdlError());
    }
    windowed_.reset();
    return;
  }
  windowed_ = placement();
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    engine::log().warn("full screen failed: {}", lastSdlError());
    windowed_.reset();
  }
}

}  // namespace sdl
