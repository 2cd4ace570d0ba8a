// How much the text cache saves: a cached string against rasterising it anew,
// which is what every frame would cost without the cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/Font.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/text/FontLocator.h"

namespace {

struct TextBench {
  std::unique_ptr<sdl::Font> font;
  std::unique_ptr<sdl::OffscreenCanvas> offscreen;

  TextBench() {
    std::string error;
    const auto face = text::FontLocator::locate("", error);
    if (face) font = sdl::Font::open(*face, error);
    if (font) offscreen = sdl::OffscreenCanvas::create({1280, 720}, *font, error);
    if (!offscreen) throw std::runtime_error(error);
  }
  static TextBench& shared() {
    static TextBench bench;
    return bench;
  }
};

// A frame's worth of the main panel's strings.
const std::vector<draw::TextKey>& panelStrings() {
  static const std::vector<draw::TextKey> strings = [] {
    std::vector<draw::TextKey> keys;
    for (const char* text :
         {"灵石", "能量", "12.35k", "1.20m", "练气一阶", "战力：1234", "除妖成功！！！",
          "获得能量+1", "突破", "洞府", "历练", "除魔", "聚灵阵", "商城", "设置"}) {
      keys.push_back({text, {.pixelSize = 28}, 0});
    }
    keys.push_back(
        {"灵石不足，前往商店购买灵石。获得装备：青锋剑（稀有）", {.pixelSize = 24}, 400});
    return keys;
  }();
  return strings;
}

void BM_TextCacheHitFrame(benchmark::State& state) {
  sdl::TextCache& cache = TextBench::shared().offscreen->canvas().texts();
  // Drops what another benchmark left in the shared cache; the gets below then fill it outside the
  // timed loop.
  cache.clear();
  for (const auto& key : panelStrings())
    cache.get(key);
  for (auto _ : state) {
    for (const auto& key : panelStrings())
      benchmark::DoNotOptimize(cache.get(key).fill.get());
  }
  const auto stats = cache.stats();
  // The warm-up gets are part of the ratio if clear() starts the counts anew: 16 misses, then 99
  // iterations of 16 hits, give 1584 / 1600 = 0.99.
  state.counters["hit_rate"] =
      static_cast<double>(stats.hits) / static_cast<double>(stats.hits + stats.misses);
  state.counters["entries"] = static_cast<double>(stats.entries);
}
BENCHMARK(BM_TextCacheHitFrame);

void BM_TextRasteriseFrame(benchmark::State& state) {
  sdl::TextCache& cache = TextBench::shared().offscreen->canvas().texts();
  for (auto _ : state) {
    cache.clear();  // as if nothing were cached: every string rendered again
    for (const auto& key : panelStrings())
      benchmark::DoNotOptimize(cache.get(key).fill.get());
  }
}
BENCHMARK(BM_TextRasteriseFrame);

}  // namespace
