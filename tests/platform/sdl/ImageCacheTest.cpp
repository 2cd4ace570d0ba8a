#include "platform/sdl/ImageCache.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include "SdlTestSupport.h"

namespace {

using ui::Color;
using ui::SizeI;

// A red disc on a transparent square, in a 10 x 10 view box.
std::filesystem::path writeDiscSvg() {
  // A name outside ASCII makes the load go through non-ASCII path handling too.
  const auto file = sdltest::outputDir() / "红点.svg";
  sdltest::writeAtomically(
      file, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
            R"(viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#e02020"/></svg>)");
  return file;
}

// A 4 x 2 PNG: left half pure green, right half pure blue.
std::filesystem::path writeTwoColourPng() {
  const auto file = sdltest::outputDir() / "two-colours.png";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
  SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
  SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 200, 255));
  // IMG_SavePNG writes to a path itself, so writeAtomically, which takes the content as a string,
  // cannot serve here; the same write-then-rename is done by hand. Both names lie in one folder,
  // hence on one file system, as rename needs.
  auto partial = file;
  partial += ".part" + std::to_string(::getpid());
  IMG_SavePNG(surface, partial.string().c_str());
  SDL_FreeSurface(surface);
  std::filesystem::rename(partial, file);
  return file;
}

class ImageCacheTest : public testing::Test {
 protected:
  // The 256 pixel width leaves 56 columns to the right of the 200 wide pictures drawn below, room
  // to check that nothing spills out of the box.
  std::unique_ptr<sdl::OffscreenCanvas> offscreen = sdltest::offscreen({256, 128});
  sdl::ImageCache& images() { return offscreen->canvas().images(); }
};

TEST_F(ImageCacheTest, SvgIsRenderedAtTheAskedSize) {
  const auto svg = writeDiscSvg();
  for (const ui::SizeI size : {ui::SizeI{64, 64}, ui::SizeI{200, 200}, ui::SizeI{17, 17}}) {
    const auto texture = images().get(svg, size);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), size);
  }
  EXPECT_EQ(images().naturalSize(svg), (ui::SizeI{10, 10}));
}

TEST_F(ImageCacheTest, SvgDrawnLargeIsCrispNotAnUpscaledBlur) {
  std::string error;
  // The surface belongs to the caller, who frees it; a null result comes with the reason in
  // `error`.
  SDL_Surface* large = sdl::ImageCache::load(writeDiscSvg(), {100, 100}, error);
  ASSERT_TRUE(large) << error;
  // Along the middle row, the disc edge goes from clear to solid within a few pixels.
  SDL_LockSurface(large);
  // The pitch counts bytes, so the offset is added to a byte pointer before the cast to 32-bit
  // pixels. Row 50 of 100 runs through the disc's centre and so crosses its edge twice.
  const auto* row =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(large->pixels) + 50 * large->pitch);
  int partial = 0;
  for (int x = 0; x < 100; ++x) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], large->format, &r, &g, &b, &a);
    // Nearly clear and nearly solid pixels are left out, so only the soft edge counts. The limit
    // of 6 below allows three such pixels at each of the two crossings.
    if (a > 20 && a < 235) ++partial;
  }
  SDL_UnlockSurface(large);
  SDL_FreeSurface(large);
  EXPECT_LE(partial, 6) << "a 10 px picture stretched tenfold would blur the edge over ~20 px";
}

TEST_F(ImageCacheTest, PngIsScaledWhenDrawnAndKeepsItsColours) {
  sdl::Canvas& canvas = offscreen->canvas();
  canvas.clear({0, 0, 0, 255});
  ASSERT_TRUE(canvas.drawImage(writeTwoColourPng(), {0, 0, 200, 100}));
  EXPECT_EQ(offscreen->pixel(20, 50), (ui::Color{0, 200, 0, 255}));
  EXPECT_EQ(offscreen->pixel(180, 50), (ui::Color{0, 0, 200, 255}));
  EXPECT_EQ(offscreen->pixel(230, 50), (ui::Color{0, 0, 0, 255})) << "drawn outside its box";
}

TEST_F(ImageCacheTest, GreyVariantKeepsBrightnessAndDropsColour) {
  sdl::Canvas& canvas = offscreen->canvas();
  canvas.clear({0, 0, 0, 255});
  ASSERT_TRUE(canvas.drawImage(writeTwoColourPng(), {0, 0, 200, 100}, {255, 255, 255, 255}, true));
  const ui::Color green = offscreen->pixel(20, 50);
  EXPECT_EQ(green.r, green.g);
  EXPECT_EQ(green.g, green.b);
  EXPECT_EQ(green, (ui::Color{0, 200, 0, 255}.greyed()));
  EXPECT_NE(images().get(writeTwoColourPng(), {}, true), images().get(writeTwoColourPng(), {}));
}

TEST_F(ImageCacheTest, AlphaFadesTheImage) {
  sdl::Canvas& canvas = offscreen->canvas();
  canvas.clear({0, 0, 0, 255});
  ASSERT_TRUE(canvas.drawImage(writeTwoColourPng(), {0, 0, 200, 100},
                               ui::Color{255, 255, 255, 255}.faded(0.5f)));
  const ui::Color half = offscreen->pixel(20, 50);
  EXPECT_NEAR(half.g, 100, 2);
}

TEST_F(ImageCacheTest, MissingFileDrawsNothingAndIsTriedOnce) {
  const std::filesystem::path missing = "/nonexistent/Res/物品/灵草.png";
  EXPECT_FALSE(offscreen->canvas().drawImage(missing, {0, 0, 32, 32}));
  // Asked after the failed draw, so the cache has already met this path and must still answer with
  // null.
  EXPECT_EQ(images().get(missing, {32, 32}), nullptr);
  EXPECT_FALSE(images().naturalSize(missing));
}

TEST_F(ImageCacheTest, BitmapsAreCachedOnceWhateverTheSize) {
  const auto png = writeTwoColourPng();
  const auto first = images().get(png, {40, 20});
  // Compares texture pointers, not pictures: a bitmap is scaled when drawn, so another asked size
  // must not make a second copy.
  EXPECT_EQ(images().get(png, {400, 200}), first);
  EXPECT_EQ(images().stats().entries, 1u);
}

}  // namespace

namespace {

TEST_F(ImageCacheTest, PrefetchedPicturesAreFoundAndAMissingOneIsNotReadAgain) {
  const std::string svg = writeDiscSvg().native();
  const std::string missing = (sdltest::outputDir() / "no-such-picture.svg").native();
  const std::vector<sdl::ImageKey> screen = {sdl::ImageCache::keyFor(svg, {32, 32}, false),
                                             sdl::ImageCache::keyFor(svg, {48, 48}, true),
                                             sdl::ImageCache::keyFor(svg, {32, 32}, false),
                                             sdl::ImageCache::keyFor(missing, {16, 16}, false)};
  images().prefetch(screen);
  EXPECT_EQ(images().stats().entries, 2u) << "each picture once, the missing one not at all";
  const auto before = images().stats();
  const auto small = images().get(svg, {32, 32});
  const auto greyed = images().get(svg, {48, 48}, true);
  ASSERT_TRUE(small);
  ASSERT_TRUE(greyed);
  EXPECT_EQ(small->size(), (ui::SizeI{32, 32}));
  EXPECT_EQ(greyed->size(), (ui::SizeI{48, 48}));
  EXPECT_EQ(images().get(missing, {16, 16}), nullptr);
  EXPECT_EQ(images().stats().hits, before.hits + 2);
  EXPECT_EQ(images().stats().entries, 2u);
}

TEST_F(ImageCacheTest, AnSvgsDeclaredSizeIsTheSizeItRastersAt) {
  const auto file = sdltest::outputDir() / "bar.svg";
  sdltest::writeAtomically(file, R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" )"
                                 R"(width="400" height="32" viewBox="0 0 400 32">)"
                                 R"(<rect width="400" height="32" fill="#f0a030"/></svg>)");
  const auto declared = images().naturalSize(file);
  std::string error;
  SDL_Surface* drawn = sdl::ImageCache::load(file, {}, error);
  ASSERT_TRUE(drawn) << error;
  EXPECT_EQ(declared, (ui::SizeI{drawn->w, drawn->h}));
  SDL_FreeSurface(drawn);
}

}  // namespace
