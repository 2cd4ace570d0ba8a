// What the window's frames cost on the software renderer, on the real main screen
// with the slaying fight running: a whole frame (a window shown or resized) and a
// frame of the fight (only what moved is drawn anew), at 1280 x 720.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/GameSession.h"
#include "platform/sdl/Canvas.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Root.h"

namespace {

constexpr ui::SizeI kWindow{1280, 720};

// The game headless on its main screen, painted into a memory surface as the window would.
struct MainScreen {
  MainScreen() {
    std::string error;
    dataDir = std::filesystem::temp_directory_path() / ("xiantu-bench-" + std::to_string(getpid()));
    app::LaunchOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir;
    options.settingAssignments = {"timeServer="};
    session = app::GameSession::open(options, &error);
    if (!session) throw std::runtime_error(error);
    shots = sdl::OffscreenRenderer::open("", error);
    if (!shots) throw std::runtime_error(error);
    shots->attach(session->root());
    session->setScreenSize(static_cast<float>(kWindow.width), static_cast<float>(kWindow.height));
    output = sdl::OffscreenCanvas::create(kWindow, *shots->font(), error);
    if (!output) throw std::runtime_error(error);
    painter = std::make_unique<sdl::FramePainter>(output->canvas(),
                                                  sdl::FramePainter::Output::KeepsPixels);
    session->advance(2);                     // the scene started, the first fight under way
    painter->paint(session->root(), false);  // fills the caches
  }
  ~MainScreen() {
    painter.reset();
    output.reset();
    session.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  std::filesystem::path dataDir;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<sdl::OffscreenRenderer> shots;
  std::unique_ptr<sdl::OffscreenCanvas> output;
  std::unique_ptr<sdl::FramePainter> painter;
};

void BM_PaintWholeMainScreen(benchmark::State& state) {
  MainScreen screen;
  for (auto _ : state) {
    screen.painter->reset();
    screen.painter->paint(screen.session->root(), true);
    benchmark::DoNotOptimize(screen.output->pixel(640, 360));  // waits for the drawing
  }
  state.counters["commands"] = static_cast<double>(screen.painter->lastCommands());
}
BENCHMARK(BM_PaintWholeMainScreen)->Unit(benchmark::kMillisecond);

void BM_PaintFightFrame(benchmark::State& state) {
  MainScreen screen;
  double area = 0;
  std::int64_t frames = 0;
  screen.output->canvas().resetPixelCounts();
  for (auto _ : state) {
    screen.session->advance(1.0 / 30);  // one frame slot at the default cap
    screen.painter->paint(screen.session->root(), false);
    benchmark::DoNotOptimize(screen.output->pixel(640, 360));
    area += screen.painter->lastArea();
    ++frames;
  }
  state.counters["drawn_%"] =
      100 * area / static_cast<double>(frames) / (kWindow.width * kWindow.height);
  // Pixels written a frame: copied, blended, and stretched or tinted (the slowest).
  const sdl::Canvas::PixelCounts& pixels = screen.output->canvas().pixelCounts();
  const auto perFrame = [frames](std::uint64_t count) {
    return static_cast<double>(count) / static_cast<double>(std::max<std::int64_t>(1, frames));
  };
  state.counters["px_copied"] = perFrame(pixels.copied);
  state.counters["px_blended"] = perFrame(pixels.blended);
  state.counters["px_slow"] = perFrame(pixels.slow);
  const auto images = screen.output->canvas().images().stats();
  state.counters["image_misses"] = static_cast<double>(images.misses);
  state.counters["image_kB"] = static_cast<double>(images.bytes / 1024);
  state.counters["shape_misses"] =
      static_cast<double>(screen.output->canvas().shapes().stats().misses);
}
BENCHMARK(BM_PaintFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
