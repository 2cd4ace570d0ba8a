#include "platform/sdl/OffscreenCanvas.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <set>

#include "SdlTestSupport.h"

namespace {

using ui::Color;

TEST(OffscreenCanvas, SavedPngHasTheCanvasSizeAndTheDrawing) {
  auto offscreen = sdltest::offscreen({640, 360});
  sdl::Canvas& canvas = offscreen->canvas();
  canvas.clear({30, 30, 46, 255});
  canvas.fillRoundedRect({20, 20, 600, 80}, 16, {90, 60, 30, 255});
  canvas.drawText({"仙途 · 除妖成功！！！", {.pixelSize = 36, .outline = 2}, 0}, 40, 34,
                  {255, 240, 200, 255}, {60, 20, 0, 255});
  canvas.fillEllipse({40, 140, 80, 80}, {220, 40, 40, 255});
  canvas.strokeRect({150, 140, 200, 80}, {200, 200, 200, 255}, 3);
  canvas.drawText({"灵石不足，前往商店购买灵石。获得能量+200,灵石+2000", {.pixelSize = 24}, 260},
                  370, 130, {200, 255, 200, 255});

  const auto file = sdltest::outputDir() / "offscreen.png";
  std::string error;
  ASSERT_TRUE(offscreen->savePng(file, error)) << error;

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_TRUE(loaded) << SDL_GetError();
  EXPECT_EQ(loaded->w, 640);
  EXPECT_EQ(loaded->h, 360);
  // The PNG may load in another pixel layout, so it is converted to 32 bits before its rows are
  // read as Uint32.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::set<Uint32> colours;
  SDL_LockSurface(pixels);
  // Every third pixel of every third row gives 214 x 120 samples, plenty for counting colours.
  for (int y = 0; y < pixels->h; y += 3) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                      y * pixels->pitch);
    for (int x = 0; x < pixels->w; x += 3)
      colours.insert(row[x]);
  }
  SDL_UnlockSurface(pixels);
  SDL_FreeSurface(pixels);
  // The drawing uses only seven flat colours, so passing 20 takes the blended edges of glyphs and
  // curves as well.
  EXPECT_GT(colours.size(), 20u) << "the saved picture is (nearly) blank";
}

TEST(OffscreenCanvas, ClipKeepsDrawingInsideAndNests) {
  auto offscreen = sdltest::offscreen({100, 100});
  sdl::Canvas& canvas = offscreen->canvas();
  canvas.clear({0, 0, 0, 255});
  canvas.pushClip({10, 10, 50, 50});
  canvas.pushClip({40, 40, 50, 50});  // only 40..60 remains
  canvas.fillRect({0, 0, 100, 100}, {255, 0, 0, 255});
  canvas.popClip();
  canvas.popClip();
  EXPECT_EQ(offscreen->pixel(50, 50), (ui::Color{255, 0, 0, 255}));
  EXPECT_EQ(offscreen->pixel(30, 30), (ui::Color{0, 0, 0, 255}));
  EXPECT_EQ(offscreen->pixel(70, 70), (ui::Color{0, 0, 0, 255}));

  canvas.pushClip({10, 10, 20, 20});
  canvas.pushClip({50, 50, 20, 20});  // disjoint: nothing may be drawn
  EXPECT_TRUE(canvas.clippedAway());
  canvas.fillRect({0, 0, 100, 100}, {0, 255, 0, 255});
  canvas.popClip();
  canvas.popClip();
  EXPECT_EQ(offscreen->pixel(50, 50), (ui::Color{255, 0, 0, 255}));
  EXPECT_EQ(offscreen->pixel(60, 60), (ui::Color{0, 0, 0, 255}));
  EXPECT_EQ(offscreen->pixel(15, 15), (ui::Color{0, 0, 0, 255}));

  canvas.fillRect({0, 0, 100, 100}, {0, 0, 255, 255});  // clip fully lifted
  EXPECT_EQ(offscreen->pixel(95, 95), (ui::Color{0, 0, 255, 255}));
}

TEST(OffscreenCanvas, ZeroSizeIsAnError) {
  std::string error;
  // One side of zero is enough to be refused, though the height is valid.
  EXPECT_FALSE(sdl::OffscreenCanvas::create({0, 720}, sdltest::gameFont(), error));
  EXPECT_NE(error.find("positive size"), std::string::npos) << error;
}

}  // namespace
