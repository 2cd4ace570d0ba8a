// What one redraw of the main panel costs on the software renderer (screenshots,
// and the window when no accelerated renderer exists), with warm caches.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "platform/draw/TreeRenderer.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Root.h"

namespace {

void BM_DrawMainPanel(benchmark::State& state) {
  std::string error;
  auto shots = sdl::OffscreenRenderer::open("", error);
  if (!shots) throw std::runtime_error(error);
  ui::Root root{engine::Resources(std::filesystem::path(XIANTU_SOURCE_ASSETS))};
  shots->attach(root);
  root.setScreenSize(1280, 720);
  root.packages().load("ui/Main");
  auto panel = root.packages().create("Main", "ui_Game");
  if (!panel) throw std::runtime_error("the package has no ui_Game");
  root.addChild(panel);
  panel->makeFullScreen();

  auto offscreen = sdl::OffscreenCanvas::create({1280, 720}, *shots->font(), error);
  if (!offscreen) throw std::runtime_error(error);
  draw::TreeRenderer renderer(offscreen->canvas());
  renderer.draw(root);  // fills the caches
  for (auto _ : state) {
    renderer.draw(root);
    benchmark::DoNotOptimize(offscreen->pixel(640, 360));  // waits for the drawing
  }
  state.counters["nodes"] = static_cast<double>(renderer.nodesDrawn());
  const auto texts = offscreen->canvas().texts().stats();
  state.counters["text_misses"] = static_cast<double>(texts.misses);
  state.counters["text_hit_rate"] =
      static_cast<double>(texts.hits) / static_cast<double>(texts.hits + texts.misses);
}
BENCHMARK(BM_DrawMainPanel)->Unit(benchmark::kMillisecond);

}  // namespace
