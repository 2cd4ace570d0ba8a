#include "platform/sdl/RasterCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "SdlTestSupport.h"
#include "platform/sdl/ImageCache.h"

namespace {

using ui::SizeI;

constexpr ui::SizeI kSize{24, 24};
constexpr char kDisc[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<circle cx="5" cy="5" r="5" fill="#e02020"/></svg>)";

Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
  // The pitch is in bytes and a pixel takes four: at 24 pixels wide, with a pitch of 96, (12, 12)
  // is at index 12 * 96 / 4 + 12 = 300.
  return static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
}

// Launches of the game, each with a fresh image cache over the same kept rasters.
class RasterCacheTest : public testing::Test {
 public:
  // The tests of one process share the output folder, so rasters left by an earlier one would
  // upset the file counts.
  RasterCacheTest() {
    std::filesystem::remove_all(folder);
    sdltest::writeAtomically(picture, kDisc);
  }
  ~RasterCacheTest() override { std::filesystem::remove_all(folder); }

  // The picture's raster as one launch reads it.
  SDL_Surface* launchAndLoad(ui::SizeI size = kSize) {
    sdl::RasterCache rasters(folder);
    std::string error;
    SDL_Surface* surface = sdl::ImageCache::load(picture, size, error, &rasters);
    EXPECT_TRUE(surface) << error;
    return surface;
  }
  std::vector<std::filesystem::path> keptFiles() const {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files.push_back(entry.path());
    return files;
  }
  // Overwrites the middle pixel of the one kept raster, so a launch that reads it shows it.
  void markTheKeptRaster(Uint32 mark) {
    const auto files = keptFiles();
    ASSERT_EQ(files.size(), 1u);
    const auto header = std::filesystem::file_size(files[0]) -
                        static_cast<std::uintmax_t>(kSize.width) * kSize.height * 4;
    std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(header + (12 * kSize.width + 12) * 4));
    file.write(reinterpret_cast<const char*>(&mark), sizeof mark);
  }

  std::filesystem::path folder = sdltest::outputDir() / "rasters";
  std::filesystem::path picture = sdltest::outputDir() / "kept-disc.svg";
};

TEST_F(RasterCacheTest, ALaterLaunchReadsTheRasterAnEarlierOneKept) {
  SDL_Surface* first = launchAndLoad();
  ASSERT_TRUE(first);
  ASSERT_EQ(keptFiles().size(), 1u) << "the first launch keeps what it rasterised";
  constexpr Uint32 kMark = 0xff123456;
  // If the disc already had this colour, finding it later would prove nothing.
  ASSERT_NE(pixelAt(*first, 12, 12), kMark);
  markTheKeptRaster(kMark);
  SDL_Surface* second = launchAndLoad();
  ASSERT_TRUE(second);
  EXPECT_EQ(pixelAt(*second, 12, 12), kMark) << "the second launch rasterised it again";
  EXPECT_EQ(second->w, kSize.width);
  SDL_FreeSurface(first);
  SDL_FreeSurface(second);
}

TEST_F(RasterCacheTest, WhatTheKeptRasterNoLongerShowsIsRasterisedAnew) {
  constexpr Uint32 kMark = 0xff123456;
  const struct {
    const char* what;
    std::function<void(RasterCacheTest&)> change;
    ui::SizeI size;
  } cases[] = {
      {"the picture edited",
       [](RasterCacheTest& t) { sdltest::writeAtomically(t.picture, std::string(kDisc) + "\n"); },
       kSize},
      {"another size", [](RasterCacheTest&) {}, ui::SizeI{32, 32}},
      {"the kept file cut short",
       [](RasterCacheTest& t) {
         const auto file = t.keptFiles().at(0);
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
       },
       kSize},
      {"the kept file emptied",
       [](RasterCacheTest& t) { std::filesystem::resize_file(t.keptFiles().at(0), 0); }, kSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    sdltest::writeAtomically(picture, kDisc);
    SDL_FreeSurface(launchAndLoad());
    markTheKeptRaster(kMark);
    c.change(*this);
    SDL_Surface* again = launchAndLoad(c.size);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->w, c.size.width);
    EXPECT_NE(pixelAt(*again, 12, 12), kMark) << "an old raster was served";
    SDL_FreeSurface(again);
  }
}

TEST_F(RasterCacheTest, TheLeastRecentlyUsedGoPastTheBudget) {
  // Each raster counts 2304 bytes of pixels and 24 more, 2328 in all. The budget of 4656 therefore
  // holds two, and a third has to push one out.
  const std::uintmax_t oneRaster = 24 + static_cast<std::uintmax_t>(kSize.width) * kSize.height * 4;
  sdl::RasterCache rasters(folder, 2 * oneRaster);
  SDL_Surface* raster =
      SDL_CreateRGBSurfaceWithFormat(0, kSize.width, kSize.height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(raster);
  rasters.keep("first", kSize, *raster);
  rasters.keep("second", kSize, *raster);
  // Both kept long ago; then the first is drawn again.
  for (const auto& file : keptFiles()) {
    // Gives both files the same old age, so the find below is what sets them apart.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  }
  // Only the use counts here, so the surface is freed at once. It makes "first" newer than
  // "second", though it was kept earlier.
  SDL_FreeSurface(rasters.find("first", kSize));
  rasters.keep("third", kSize, *raster);
  EXPECT_EQ(keptFiles().size(), 2u) << "kept within the budget";
  const struct {
    const char* source;
    bool kept;
  } expected[] = {{"first", true}, {"second", false}, {"third", true}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.source);
    SDL_Surface* found = rasters.find(e.source, kSize);
    EXPECT_EQ(found != nullptr, e.kept);
    SDL_FreeSurface(found);
  }
  SDL_FreeSurface(raster);
}

}  // namespace
