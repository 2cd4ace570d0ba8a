#include "platform/sdl/MainWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/RendererProbe.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/VideoStart.h"
#include "platform/sdl/X11Presenter.h"

namespace sdl {

namespace {

// Drawing straight into the window's own pixels, which stay between frames.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
  // Not through an accelerated texture that SDL would make for the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The bounds of the desktop the window at (x, y) opens on (a centred window: the first).
bool desktopAround(int x, int y, SDL_Rect& bounds) {
  const int displays = SDL_GetNumVideoDisplays();
  int chosen = 0;
  for (int display = 0; display < displays; ++display) {
    SDL_Rect area{};
    const SDL_Point corner{x, y};
    if (SDL_GetDisplayBounds(display, &area) == 0 && SDL_PointInRect(&corner, &area)) {
      chosen = display;
      break;
    }
  }
  return displays > 0 && SDL_GetDisplayBounds(chosen, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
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
  // Without a display SDL may fall back to a driver that shows nothing; a player would
  // see a game running nowhere.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (const std::string unseen = VideoStart::unseenDriver(); !unseen.empty()) {
    error = std::string(kNoDisplay) + " (only the '" + unseen + "' video driver is available)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  const int x = options.position ? options.position->width : int(SDL_WINDOWPOS_CENTERED);
  const int y = options.position ? options.position->height : int(SDL_WINDOWPOS_CENTERED);
  // A window left full screen opens as large as its desktop and goes full screen once its
  // first frame shows: asked at once, SDL waits up to 100 ms for the window manager to
  // answer before anything is drawn (all of it on a bare X server, where none answers).
  SDL_Rect desktop{};
  const bool fullscreenLater = options.fullscreen && desktopAround(x, y, desktop);
  SDL_Window* window =
      fullscreenLater
          ? SDL_CreateWindow(options.title.c_str(), desktop.x, desktop.y, desktop.w, desktop.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)
          : SDL_CreateWindow(options.title.c_str(), x, y, options.size.width, options.size.height,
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
  std::unique_ptr<MainWindow> opened(new MainWindow(window, renderer, font, software));
  if (fullscreenLater) {
    // Kept as the window to come back to from full screen, as SDL keeps it when asked at once.
    opened->windowed_ = WindowPlacement{
        options.size,
        options.position.value_or(ui::SizeI{desktop.x + (desktop.w - options.size.width) / 2,
                                            desktop.y + (desktop.h - options.size.height) / 2}),
        true};
    opened->fullscreenDue_ = true;
  }
  // The child that asks starts OpenGL, which takes the X server and a core or more for a
  // while: not beside the first frame, whose answer it does not change.
  if (known == RendererProbe::Answer::Unknown) opened->rendererToAsk_ = renderers;
  return opened;
}

void MainWindow::firstFrameShown() {
  if (rendererToAsk_ && !rendererToAsk_->askInBackground())
    engine::log().warn("cannot ask whether OpenGL draws on a GPU here; drawing in software");
  rendererToAsk_.reset();
  if (!fullscreenDue_) return;
  fullscreenDue_ = false;
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    engine::log().warn("full screen failed: {}", lastSdlError());
    leaveFor(*windowed_);
  }
}

MainWindow::MainWindow(SDL_Window* window, SDL_Renderer* renderer, Font& font, bool software)
    : window_(window),
      renderer_(renderer),
      software_(software),
      x11_(software ? X11Presenter::open(window) : nullptr),
      canvas_(std::make_unique<Canvas>(renderer, font)) {}

MainWindow::~MainWindow() {
  canvas_.reset();
  x11_.reset();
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
    } else if (!x11_ || !x11_->put(rects)) {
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
  if ((fullscreen() || fullscreenDue_) && windowed_)
    return {windowed_->size, windowed_->position, true};
  WindowPlacement placement;
  SDL_GetWindowSize(window_, &placement.size.width, &placement.size.height);
  SDL_GetWindowPosition(window_, &placement.position.width, &placement.position.height);
  placement.fullscreen = fullscreen();
  return placement;
}

void MainWindow::toggleFullscreen() {
  if (fullscreenDue_) {
    // Back to the window before it went full screen at all.
    fullscreenDue_ = false;
    leaveFor(*windowed_);
    return;
  }
  if (fullscreen()) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
      engine::log().warn("leaving full screen failed: {}", lastSdlError());
    }
    // SDL comes back to the window it made: as large as the desktop when it opened full screen.
    if (windowed_ && windowed_->fullscreen) leaveFor(*windowed_);
    windowed_.reset();
    return;
  }
  windowed_ = placement();
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    engine::log().warn("full screen failed: {}", lastSdlError());
    windowed_.reset();
  }
}

void MainWindow::leaveFor(const WindowPlacement& windowed) {
  SDL_SetWindowSize(window_, windowed.size.width, windowed.size.height);
  SDL_SetWindowPosition(window_, windowed.position.width, windowed.position.height);
  windowed_.reset();
}

}  // namespace sdl
