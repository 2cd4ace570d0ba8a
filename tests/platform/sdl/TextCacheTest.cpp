#include "platform/sdl/TextCache.h"

#include <gtest/gtest.h>

#include "SdlTestSupport.h"

namespace {

using draw::TextKey;
using ui::Color;
using ui::Rect;

constexpr ui::Color kBackground{20, 24, 40, 255};

class TextCacheTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the cache starts empty and the tests can
  // compare absolute counts.
  std::unique_ptr<sdl::OffscreenCanvas> offscreen = sdltest::offscreen({480, 200});
  sdl::TextCache& cache() { return offscreen->canvas().texts(); }
};

TEST_F(TextCacheTest, ChineseTextRendersVisibleGlyphs) {
  sdl::Canvas& canvas = offscreen->canvas();
  canvas.clear(kBackground);
  const TextKey key{"仙途 练气一阶", {.pixelSize = 40}, 0};
  const ui::SizeI size = canvas.drawText(key, 10, 10, {255, 230, 160, 255});

  // Seven glyphs of 40 px: wider than a box of missing-glyph squares would leave blank.
  EXPECT_GT(size.width, 6 * 30);
  EXPECT_GE(size.height, 40);
  const ui::Rect box{10, 10, static_cast<float>(size.width), static_cast<float>(size.height)};
  const int inked = sdltest::pixelsDifferent(*offscreen, box, kBackground);
  EXPECT_GT(inked, size.width * size.height / 10) << "the text looks blank";
  EXPECT_LT(inked, size.width * size.height * 9 / 10) << "the text looks like a filled box";
  EXPECT_EQ(sdltest::pixelsDifferent(*offscreen, {300, 100, 100, 60}, kBackground), 0)
      << "ink outside the text";

  std::string error;
  EXPECT_TRUE(offscreen->savePng(sdltest::outputDir() / "chinese-text.png", error)) << error;
}

TEST_F(TextCacheTest, SameStringGivesTheSameTextureAndDrawingEveryFrameAddsNothing) {
  const std::vector<TextKey> frame = {{"灵石", {.pixelSize = 24}, 0},
                                      {"能量", {.pixelSize = 24}, 0},
                                      {"除妖成功！！！", {.pixelSize = 20}, 0},
                                      {"灵石不足，前往商店购买灵石", {.pixelSize = 20}, 200}};
  // These are plain addresses without ownership. Comparing them later proves that the very same
  // texture came back, not an equal one.
  std::vector<const sdl::Texture*> first;
  for (const auto& key : frame)
    first.push_back(cache().get(key).fill.get());

  // 300 rounds over four keys make 1200 draws and 1200 lookups, yet the misses must stay at the
  // four from the first pass.
  for (int repeat = 0; repeat < 300; ++repeat) {
    for (std::size_t i = 0; i < frame.size(); ++i) {
      offscreen->canvas().drawText(frame[i], 0, 0, {255, 255, 255, 255});
      ASSERT_EQ(cache().get(frame[i]).fill.get(), first[i]) << frame[i].text;
    }
  }
  const auto stats = cache().stats();
  EXPECT_EQ(stats.entries, frame.size());
  EXPECT_EQ(stats.misses, frame.size()) << "a string was rasterised again";
  EXPECT_EQ(stats.evictions, 0u);
}

TEST_F(TextCacheTest, WhatChangesTheRasterChangesTheEntry) {
  const TextKey base{"炼器值不足", {.pixelSize = 24}, 0};
  // Each variant differs from the base in one property, so a key comparison that ignored that
  // property would return the base's texture.
  std::vector<TextKey> variants(4, base);
  variants[0].style.pixelSize = 32;
  variants[1].style.bold = true;
  variants[2].wrapWidth = 50;
  variants[3].style.outline = 2;
  const sdl::Texture* baseTexture = cache().get(base).fill.get();
  for (const auto& variant : variants)
    EXPECT_NE(cache().get(variant).fill.get(), baseTexture);
  // One base and four variants: five entries also prove that no two variants share one.
  EXPECT_EQ(cache().stats().entries, 5u);
}

TEST_F(TextCacheTest, WrappedTextStaysWithinItsWidthAndGrowsDown) {
  const std::string text = "灵石不足，前往商店购买灵石";
  const auto& oneLine = cache().get({text, {.pixelSize = 24}, 0});
  const auto& wrapped = cache().get({text, {.pixelSize = 24}, 120});
  EXPECT_LE(wrapped.size.width, 120);
  // Thirteen glyphs of 24 px need roughly 312 px, so a width of 120 forces at least one break.
  EXPECT_GE(wrapped.size.height, 2 * oneLine.size.height);
  EXPECT_EQ(wrapped.fill->size(), wrapped.size);
}

TEST_F(TextCacheTest, OutlinedTextHasAStrokeOfTheSameSize) {
  const auto& text = cache().get({"仙人九阶", {.pixelSize = 30, .outline = 2}, 0});
  ASSERT_TRUE(text.stroke);
  ASSERT_TRUE(text.fill);
  EXPECT_EQ(text.stroke->size(), text.fill->size());
}

TEST_F(TextCacheTest, EmptyTextHasNoTexture) {
  EXPECT_EQ(cache().get({"", {}, 0}).fill, nullptr);
  EXPECT_EQ(offscreen->canvas().drawText({"", {}, 0}, 0, 0, {}), (ui::SizeI{0, 0}));
}

TEST(TextCacheLimits, LeastRecentlyDrawnStringsGoFirst) {
  auto offscreen = sdltest::offscreen({64, 64});
  sdl::TextCache cache(offscreen->canvas().renderer(), sdltest::gameFont(), {.maxEntries = 3});
  const auto key = [](const char* text) { return TextKey{text, {.pixelSize = 16}, 0}; };
  cache.get(key("一"));
  cache.get(key("二"));
  cache.get(key("三"));
  cache.get(key("一"));  // now the most recent
  cache.get(key("四"));  // drops 二
  // The order of use was 一, 二, 三 and became 二, 三, 一 after the repeated get, so 四 pushed out 二
  // alone.
  EXPECT_EQ(cache.stats().entries, 3u);
  EXPECT_EQ(cache.stats().evictions, 1u);
  const auto missesBefore = cache.stats().misses;
  cache.get(key("一"));
  cache.get(key("三"));
  EXPECT_EQ(cache.stats().misses, missesBefore);
  // Asked for last because this miss adds an entry and evicts another, which would disturb the two
  // hits checked above.
  cache.get(key("二"));
  EXPECT_EQ(cache.stats().misses, missesBefore + 1);
}

TEST(TextCacheLimits, ByteBudgetBoundsTheCacheButKeepsTheNewest) {
  auto offscreen = sdltest::offscreen({64, 64});
  sdl::TextCache cache(offscreen->canvas().renderer(), sdltest::gameFont(),
                       {.maxEntries = 100, .maxBytes = 1});
  const auto& text = cache.get({"聚灵阵", {.pixelSize = 16}, 0});
  // Read before the next get(), which is expected to drop this entry.
  EXPECT_TRUE(text.fill) << "an entry over the budget is still drawn";
  cache.get({"历练", {.pixelSize = 16}, 0});
  // With a budget of one byte every texture is too large, so the second string replaces the first
  // and stays alone.
  EXPECT_EQ(cache.stats().entries, 1u);
}

}  // namespace
