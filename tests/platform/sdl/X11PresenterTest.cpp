#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/MainWindow.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"

namespace {

void fill(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b) {
  SDL_SetRenderDrawColor(renderer, r, g, b, 255);
  SDL_RenderClear(renderer);
}

// What the X server shows of the window (XGetImage waits for every earlier request).
std::vector<unsigned long> serverPixels(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  XImage* image =
      XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<unsigned long> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

// Segments of memory shared with a server (System V) this process has mapped.
int sharedSegments() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);)
    count += line.find("/SYSV") != std::string::npos;
  return count;
}

// On an X server the window's changed areas are put by the game's own requests: exactly those
// areas reach the screen, with the pixels drawn there, an area reaching past the window's
// edge included; the rest shows the frame before. They are put from the window's own pixels
// in memory shared with the server: no second window of them is held.
TEST(X11Presenter, APresentShowsExactlyTheChangedAreasOnTheServer) {
  if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb here";
  testing_support::ChildProcess server(
      {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "320x240x24", "-nolisten", "tcp"});
  const std::string display = server.readLine(std::chrono::seconds(30));
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  {
    testing_support::ScopedEnvironment environment;
    environment.set("SDL_VIDEODRIVER", "x11");
    environment.set("DISPLAY", (":" + display).c_str());
    sdl::MainWindow::prepareEnvironment();
    std::string error;
    const int segmentsBefore = sharedSegments();
    auto window = sdl::MainWindow::open({.size = {64, 48}, .position = {}, .fullscreen = false},
                                        sdltest::gameFont(), error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->keepsPixels());
    const ui::SizeI size = window->pixelSize();
    ASSERT_EQ(size.width, 64);
    SDL_Renderer* renderer = window->canvas().renderer();
    fill(renderer, 200, 0, 0);
    window->present();  // the whole window
    fill(renderer, 0, 0, 200);
    const std::vector<ui::Rect> areas = {{10, 5, 20, 10}, {56.5f, 40, 30, 30}};
    window->presentOnly(areas);
    window->present();

    const std::vector<unsigned long> shown =
        serverPixels(window->handle(), size.width, size.height);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(size.width * size.height));
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        // An area's partly covered pixels are shown whole.
        const bool changed = (x >= 10 && x < 30 && y >= 5 && y < 15) || (x >= 56 && y >= 40);
        const unsigned long expected = changed ? 0x0000C8 : 0xC80000;
        if (shown[static_cast<std::size_t>(y * size.width + x)] != expected && wrong++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex
                        << shown[static_cast<std::size_t>(y * size.width + x)] << ", not "
                        << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(sharedSegments(), segmentsBefore + 1)
        << "the window's pixels are held twice in memory shared with the server";

    // Resized and back before anything was drawn: SDL makes its frame buffer anew, likely
    // where the old one lay; what is put must come from the new one, not the one let go.
    for (const ui::SizeI step : {ui::SizeI{80, 60}, size}) {
      SDL_SetWindowSize(window->handle(), step.width, step.height);
      for (int wait = 0; wait < 200 && window->pixelSize() != step; ++wait) {
        SDL_PumpEvents();
        SDL_Delay(10);
      }
      ASSERT_EQ(window->pixelSize(), step);
    }
    fill(renderer, 0, 200, 0);
    window->presentOnly({{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}});
    window->present();
    const std::vector<unsigned long> after =
        serverPixels(window->handle(), size.width, size.height);
    ASSERT_EQ(after.size(), shown.size());
    EXPECT_EQ(std::count(after.begin(), after.end(), 0x00C800ul),
              static_cast<std::ptrdiff_t>(after.size()))
        << "the server was shown a frame buffer SDL let go";
  }
  server.sendSignal(SIGTERM);
  server.waitForExit();
}

}  // namespace
