#include "platform/sdl/MainWindow.h"

#include <SDL.h>

#include <string>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

namespace {

// True when the renderer is OpenGL drawn by the CPU (Mesa's llvmpipe on a machine
// without a GPU, or under Xvfb). Every frame would then pass through a software GL
// and again through a software window copy; SDL's own software renderer is far cheaper.
bool glDrawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (gl.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::open(const WindowOptions& options, Font& font,
                                             std::string& error) {
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR,
              "0");  // a desktop game, not a full-screen one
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
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer && glDrawsOnTheCpu(renderer)) {
    engine::log().info("OpenGL draws on the CPU here; drawing with SDL's software renderer");
    SDL_DestroyRenderer(renderer);
    // Straight to the window's pixels, not through GL once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    engine::log().warn("no accelerated renderer ({}); drawing in software", lastSdlError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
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
  return std::unique_ptr<MainWindow>(new MainWindow(window, renderer, font));
}

MainWindow::MainWindow(SDL_Window* window, SDL_Renderer* renderer, Font& font)
    : window_(window), renderer_(renderer), canvas_(std::make_unique<Canvas>(renderer, font)) {}

MainWindow::~MainWindow() {
  canvas_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SizeI MainWindow::windowSize() const {
  SizeI size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

std::uint32_t MainWindow::id() const {
  return SDL_GetWindowID(window_);
}

void MainWindow::present() {
  SDL_RenderPresent(renderer_);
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
