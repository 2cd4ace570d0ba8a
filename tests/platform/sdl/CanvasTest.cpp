#include "platform/sdl/Canvas.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/MainWindow.h"
#include "platform/sdl/ShapeOutline.h"
#include "platform/sdl/SurfacePtr.h"

namespace {

constexpr ui::SizeI kOutput{120, 90};
constexpr ui::Color kBackground{40, 90, 150, 255};

// A 40 x 20 picture with a different colour at every pixel: see-through to the left, opaque
// to the right when `translucent`, opaque everywhere otherwise.
std::string writePicture(bool translucent) {
  const auto file = sdltest::outputDir() / (translucent ? "translucent.png" : "opaque.png");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < surface->h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const auto alpha = static_cast<Uint8>(translucent ? std::min(255, x * 8) : 255);
      row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 12),
                           static_cast<Uint8>(255 - x * 3), alpha);
    }
  }
  EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
  return file.native();
}

// The largest difference in any channel between the two canvases within `area`.
int largestDifference(sdl::OffscreenCanvas& a, sdl::OffscreenCanvas& b, ui::RectI area) {
  int worst = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const ui::Color p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return worst;
}

struct PictureCase {
  const char* name;
  bool translucent;
  ui::Rect dest;
  ui::Color tint;
  bool clipped;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.name;
}

class CanvasPictures : public testing::TestWithParam<PictureCase> {};

// A picture drawn stretched or tinted every frame (a bar, a tinted demon) is stretched and
// tinted once and then copied at its drawn size, looking as SDL's own stretch and tint drew it.
TEST_P(CanvasPictures, AStretchedOrTintedPictureIsMadeOnceAndLooksAsSdlDrewIt) {
  const PictureCase c = GetParam();
  const std::string file = writePicture(c.translucent);
  const ui::Rect clip{30, 25, 40, 30};
  const auto draw = [&](sdl::OffscreenCanvas& offscreen, bool clipped) {
    sdl::Canvas& canvas = offscreen.canvas();
    canvas.clear(kBackground);
    canvas.fillRect({0, 45, 120, 45}, {220, 200, 40, 255});
    if (clipped) canvas.pushClip(clip);
    ASSERT_TRUE(canvas.drawImage(file, c.dest, c.tint));
    if (clipped) canvas.popClip();
  };
  // The first time SDL stretches and tints as it blits. A clip cuts the picture as it stands
  // (SDL would stretch the part within it anew, its pixels picked a little aside).
  auto once = sdltest::offscreen(kOutput);
  draw(*once, false);

  auto everyFrame = sdltest::offscreen(kOutput);
  for (int frame = 0; frame < 3; ++frame) {
    everyFrame->canvas().resetPixelCounts();
    draw(*everyFrame, c.clipped);
  }
  EXPECT_EQ(everyFrame->canvas().pixelCounts().slow, 0u)
      << "the third frame stretched or tinted pixels again";
  EXPECT_GT(everyFrame->canvas().pixelCounts().total(), 0u);
  // SDL's blend rounds a little differently from its tinting blit: a unit or two.
  const ui::RectI compared =
      c.clipped ? ui::RectI{30, 25, 40, 30} : ui::RectI{0, 0, kOutput.width, kOutput.height};
  EXPECT_LE(largestDifference(*once, *everyFrame, compared), 2);
  if (c.clipped) {
    EXPECT_EQ(everyFrame->pixel(10, 10), kBackground) << "drawn outside the clip";
    EXPECT_EQ(everyFrame->pixel(29, 30), kBackground) << "drawn outside the clip";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CanvasPictures,
    testing::Values(
        PictureCase{
            "TranslucentStretched", true, {5.5f, 7.25f, 57.6f, 31.4f}, {255, 255, 255, 255}, false},
        PictureCase{"OpaqueEnlarged", false, {10, 10, 93.3f, 46.7f}, {255, 255, 255, 255}, false},
        PictureCase{
            "OpaqueShrunk", false, {20.4f, 30.6f, 29.3f, 13.2f}, {255, 255, 255, 255}, false},
        PictureCase{"TranslucentTinted", true, {12.3f, 40.6f, 40, 20}, {255, 120, 80, 255}, false},
        PictureCase{"OpaqueTinted", false, {12, 40, 40, 20}, {90, 200, 255, 255}, false},
        PictureCase{"TranslucentTintedAndStretched",
                    true,
                    {3, 5, 100.2f, 70.9f},
                    {200, 255, 100, 255},
                    false},
        PictureCase{
            "StretchedWithinAClip", true, {5.5f, 7.25f, 97.6f, 61.4f}, {255, 255, 255, 255}, true},
        PictureCase{"TintedWithinAClip", false, {20, 20, 40, 20}, {255, 60, 60, 255}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The main screen's translucent panels with a window over them, the dim under it and its
// list's panel: about 9.4 MB of shapes, each drawn from its picture at every frame.
TEST(CanvasShapes, AScreenOfLargeTranslucentPanelsIsRasterisedOnce) {
  auto offscreen = sdltest::offscreen({1280, 720});
  sdl::Canvas& canvas = offscreen->canvas();
  const auto frame = [&canvas] {
    canvas.clear(kBackground);
    canvas.fillRoundedRect({27, 83, 733, 427}, 16, {42, 34, 56, 230});
    canvas.fillRoundedRect({780, 83, 473, 547}, 16, {42, 34, 56, 230});
    canvas.fillRoundedRect({27, 515, 733, 117}, 16, {42, 34, 56, 230});
    canvas.fillRect({0, 0, 1280, 720}, {0, 0, 0, 150});
    canvas.fillRoundedRect({240, 88, 800, 572}, 20, {30, 26, 46, 245});
    canvas.fillRoundedRect({262, 140, 760, 424}, 12, {20, 18, 30, 200});
  };
  frame();
  const std::uint64_t made = canvas.shapes().stats().misses;
  frame();
  frame();
  EXPECT_EQ(canvas.shapes().stats().misses, made)
      << "the panels are rasterised anew at every frame: the cache holds too few of them";
}

}  // namespace

namespace {

struct ShapeCase {
  const char* what;
  sdl::ShapeKey::Kind kind;
  ui::Rect rect;  // at whole pixels, as the canvas places shapes
  float radius, lineWidth;
  ui::Color colour;
  bool clipped;
};

// The shape as one whole picture, rasterised as the shape cache does.
std::shared_ptr<sdl::Texture> wholeShape(SDL_Renderer* renderer, const ShapeCase& c) {
  const int width = static_cast<int>(c.rect.width), height = static_cast<int>(c.rect.height);
  sdl::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(surface.get(), nullptr, 0);
  SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface.get());
  SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
  const ui::Rect box{0, 0, c.rect.width, c.rect.height};
  if (c.kind == sdl::ShapeKey::Kind::Ellipse) {
    sdl::ShapeOutline::ellipse(painter, box, c.lineWidth, c.colour);
  } else {
    sdl::ShapeOutline::roundedRect(painter, box, c.radius, c.lineWidth, c.colour);
  }
  SDL_RenderPresent(painter);
  SDL_DestroyRenderer(painter);
  return sdl::Texture::fromSurface(renderer, surface.get());
}

// Columns and bands of many colours, so that any difference in blending shows.
void paintBackdrop(sdl::Canvas& canvas, ui::SizeI size) {
  for (int x = 0; x < size.width; ++x) {
    canvas.fillRect({static_cast<float>(x), 0, 1, static_cast<float>(size.height)},
                    {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(255 - x * 3),
                     static_cast<std::uint8_t>(x * 13 + 40), 255});
  }
  for (int y = 0; y < size.height; y += 9) {
    canvas.fillRect({0, static_cast<float>(y), static_cast<float>(size.width), 4},
                    {static_cast<std::uint8_t>(y * 5), 30, static_cast<std::uint8_t>(y), 140});
  }
}

// A panel is kept as its few distinct rows and an outline without its empty middle, and
// either leaves exactly the pixels its whole picture leaves, on the window and offscreen,
// also within a clip (the backdrop under a moving picture is redrawn so).
TEST(CanvasShapes, AShapeKeptAsItsPartsLeavesThePixelsOfItsWholePicture) {
  using Kind = sdl::ShapeKey::Kind;
  const ShapeCase cases[] = {
      {"translucent panel", Kind::RoundedRect, {27, 23, 733, 427}, 16, 0, {42, 34, 56, 230}, false},
      {"opaque panel", Kind::RoundedRect, {100, 60, 300, 180}, 20, 0, {90, 60, 30, 255}, false},
      {"outline", Kind::RoundedRect, {40, 50, 500, 300}, 12, 3, {230, 200, 120, 200}, false},
      {"thin small outline", Kind::RoundedRect, {5, 7, 40, 30}, 6, 1, {250, 250, 250, 255}, false},
      {"disc", Kind::Ellipse, {300, 200, 120, 90}, 0, 0, {220, 40, 40, 200}, false},
      {"ring", Kind::Ellipse, {400, 100, 200, 200}, 0, 4, {20, 240, 90, 180}, false},
      {"panel within a clip",
       Kind::RoundedRect,
       {27, 23, 733, 427},
       16,
       0,
       {42, 34, 56, 230},
       true},
      {"outline within a clip",
       Kind::RoundedRect,
       {40, 50, 500, 300},
       12,
       3,
       {230, 200, 120, 200},
       true},
  };
  constexpr ui::SizeI kSize{800, 480};
  std::string error;
  auto window = sdl::MainWindow::open({.size = kSize, .position = {}, .fullscreen = false},
                                      sdltest::gameFont(), error);
  if (!window) GTEST_SKIP() << "no video driver here: " << error;
  auto offscreen = sdltest::offscreen(kSize);
  ASSERT_TRUE(offscreen);
  struct Output {
    const char* name;
    sdl::Canvas& canvas;
  };
  for (Output output :
       {Output{"window", window->canvas()}, Output{"offscreen", offscreen->canvas()}}) {
    sdl::Canvas& canvas = output.canvas;
    SDL_Renderer* renderer = canvas.renderer();
    const auto read = [&] {
      std::vector<Uint32> pixels(static_cast<std::size_t>(kSize.width) * kSize.height);
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           kSize.width * 4);
      return pixels;
    };
    for (const ShapeCase& c : cases) {
      const ui::Rect clip{c.rect.x + 37, c.rect.y + 11, c.rect.width / 2, c.rect.height / 3};
      const auto draw = [&](const auto& shape) {
        paintBackdrop(canvas, kSize);
        if (c.clipped) canvas.pushClip(clip);
        shape();
        if (c.clipped) canvas.popClip();
        return read();
      };
      const std::shared_ptr<sdl::Texture> whole = wholeShape(renderer, c);
      ASSERT_TRUE(whole) << c.what;
      const auto expected = draw([&] { canvas.drawTexture(*whole, c.rect, {255, 255, 255, 255}); });
      const std::size_t bytesBefore = canvas.shapes().stats().bytes;
      const auto drawn = draw([&] {
        if (c.kind == Kind::Ellipse && c.lineWidth > 0) {
          canvas.strokeEllipse(c.rect, c.colour, c.lineWidth);
        } else if (c.kind == Kind::Ellipse) {
          canvas.fillEllipse(c.rect, c.colour);
        } else if (c.lineWidth > 0) {
          canvas.strokeRoundedRect(c.rect, c.radius, c.colour, c.lineWidth);
        } else {
          canvas.fillRoundedRect(c.rect, c.radius, c.colour);
        }
      });
      std::size_t differing = 0;
      for (std::size_t i = 0; i < expected.size(); ++i)
        differing += (expected[i] & 0xffffff) != (drawn[i] & 0xffffff);
      EXPECT_EQ(differing, 0u) << output.name << ", " << c.what;
      if (c.kind == Kind::RoundedRect && !c.clipped && c.rect.width > 100) {
        EXPECT_LT(canvas.shapes().stats().bytes - bytesBefore, whole->bytes() / 2)
            << output.name << ", " << c.what << ": kept whole";
      }
    }
  }
}

}  // namespace
