#include "platform/draw/TreeRenderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "UiTestScene.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace {

using sdltest::place;
using ui::Color;

constexpr ui::Color kBackground = draw::TreeRenderer::kBackground;
constexpr ui::Color kRed{220, 40, 40, 255};

// A root shown on a 1280 x 720 surface: design pixels are two thirds of a pixel.
class TreeRendererTest : public testing::Test {
 protected:
  TreeRendererTest() {
    root.setTextMeasurer(std::make_shared<sdl::FontTextMeasurer>(font));
    root.setScreenSize(1280, 720);
  }
  void draw() { renderer.draw(root); }
  ui::Color at(float designX, float designY) {
    return offscreen->pixel(static_cast<int>(designX * 2 / 3), static_cast<int>(designY * 2 / 3));
  }
  // Pixels of a design rectangle that are not the background.
  int inked(ui::Rect design) {
    return sdltest::pixelsDifferent(
        *offscreen,
        {design.x * 2 / 3, design.y * 2 / 3, design.width * 2 / 3, design.height * 2 / 3},
        kBackground);
  }
  void save(const char* name) {
    std::string error;
    ASSERT_TRUE(offscreen->savePng(sdltest::outputDir() / name, error)) << error;
  }

  std::shared_ptr<sdl::Font> font{&sdltest::gameFont(), [](sdl::Font*) {}};
  ui::Root root{engine::Resources(sdltest::uiAssets())};
  std::unique_ptr<sdl::OffscreenCanvas> offscreen = sdltest::offscreen({1280, 720});
  draw::TreeRenderer renderer{offscreen->canvas()};
};

TEST_F(TreeRendererTest, ShapesImagesAndTextAppearWhereTheLayoutPutsThem) {
  auto disc = place<ui::Shape>(root, 300, 300, 150, 150);
  disc->setType(ui::ShapeType::Ellipse);
  disc->setFillColor(kRed);
  auto icon = place<ui::Loader>(root, 600, 300, 150, 150);
  icon->setUrl("Res/物品/灵草");
  auto title = place<ui::Text>(root, 900, 300, 600, 100);
  title->setFontSize(60);
  title->setText("仙途 练气一阶");
  draw();

  EXPECT_EQ(at(375, 375), (ui::Color{220, 40, 40, 255}));
  EXPECT_EQ(at(305, 305), kBackground) << "an ellipse, not its box";
  EXPECT_EQ(at(675, 375), (ui::Color{32, 192, 64, 255}));
  EXPECT_GT(inked({900, 300, 600, 100}), 1000) << "the title is blank";
  EXPECT_EQ(at(100, 900), kBackground);
  save("tree.png");
}

TEST_F(TreeRendererTest, GreyAndAlphaPassDownToChildren) {
  auto panel = place<ui::Component>(root, 0, 0, 1920, 1080);
  auto greyIcon = place<ui::Loader>(*panel, 300, 300, 150, 150);
  greyIcon->setUrl("Res/物品/灵草");
  auto faded = place<ui::Shape>(*panel, 600, 300, 150, 150);
  faded->setFillColor({255, 255, 255, 255});
  faded->setAlpha(0.5f);
  panel->setGrayed(true);
  draw();

  const ui::Color grey = at(375, 375);
  EXPECT_EQ(grey, (ui::Color{32, 192, 64, 255}.greyed()));
  const ui::Color half = at(675, 375);
  EXPECT_NEAR(half.r, (255 + kBackground.r) / 2, 2);
  EXPECT_NEAR(half.b, (255 + kBackground.b) / 2, 2);
}

TEST_F(TreeRendererTest, ListClipsItsItemsAndShowsThemScrolled) {
  auto list = place<ui::List>(root, 150, 150, 300, 300);
  const ui::Color colours[] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
  for (int i = 0; i < 9; ++i) {
    auto row = std::make_shared<ui::Shape>();
    row->setSize(300, 100);
    row->setFillColor(colours[i % 3]);
    list->addChild(row);
  }
  list->setScrollPosition({0, 150});
  draw();

  EXPECT_EQ(at(300, 160), (ui::Color{0, 200, 0, 255})) << "row 1 at the top after 150 px of scroll";
  EXPECT_EQ(at(300, 260), (ui::Color{0, 0, 200, 255})) << "row 2 below it";
  EXPECT_EQ(at(300, 440), (ui::Color{0, 200, 0, 255})) << "row 4 at the bottom";
  EXPECT_EQ(at(300, 140), kBackground) << "row 0 scrolled away above the list";
  EXPECT_EQ(at(300, 470), kBackground) << "rows below the list are clipped";
}

TEST_F(TreeRendererTest, RichTextShowsItsInlineImage) {
  auto price = place<ui::RichText>(root, 300, 300, 600, 80);
  price->setFontSize(40);
  price->setText("<img src='Res/物品/灵石' width='64' height='32'/>2000");
  draw();
  const ui::TextLayout& layout = price->layout();
  ASSERT_FALSE(layout.runs.empty());
  const ui::Rect image = layout.runs.front().box;
  EXPECT_EQ(at(300 + image.x + image.width / 2, 300 + image.y + image.height / 2),
            (ui::Color{32, 64, 224, 255}));
  EXPECT_GT(inked({300 + image.right(), 300, 200, 80}), 200) << "the number is blank";
}

TEST_F(TreeRendererTest, MeasuredTextFitsWhatIsDrawn) {
  auto text = place<ui::Text>(root, 150, 150, 10, 10);
  // The node starts at 10 by 10 and takes its size from the text, so width() and height() are read
  // only after draw().
  text->setAutoSize(ui::AutoSize::Both);
  text->setFontSize(48);
  text->setText("灵石不足，前往商店购买灵石 2000");
  draw();
  const ui::Rect box{150, 150, text->width(), text->height()};
  const int inside = inked(box);
  EXPECT_GT(inside, 1000);
  // Nothing spills out of the measured box (a pixel's slack), and the last glyph reaches its end.
  EXPECT_EQ(inked({0, 0, 1920, 148}) + inked({0, 148, 148, 300}) +
                inked({box.right() + 2, 148, 300, box.height + 4}) +
                inked({0, box.bottom() + 3, 1920, 200}),
            0);
  // Ink in the last twentieth of the width shows that the measured box isn't too wide either.
  EXPECT_GT(inked({box.right() - box.width * 0.05f, box.y, box.width * 0.05f, box.height}), 0);
}

TEST_F(TreeRendererTest, FocusedInputShowsItsCaret) {
  auto input = place<ui::TextInput>(root, 300, 300, 600, 60);
  input->setFontSize(40);
  input->setText("12345");
  draw();
  const ui::Rect caret = input->caretRect();
  // The caret rectangle is relative to the input. It is widened by 2 units on the left and 4 on
  // the right so that a thin caret isn't lost when scaled to pixels.
  const ui::Rect there{300 + caret.x - 2, 300 + caret.y, caret.width + 6, caret.height};
  // Digits may already have ink in this area, so the test compares two counts instead of expecting
  // none before the focus.
  const int before = inked(there);
  input->focus();
  draw();
  EXPECT_GT(inked(there), before);
}

TEST_F(TreeRendererTest, ScreenshotIsTheRequestedSizeAndLeavesTheRootAsItWas) {
  auto disc = place<ui::Shape>(root, 800, 400, 300, 300);
  disc->setType(ui::ShapeType::Ellipse);
  disc->setFillColor(kRed);
  auto title = place<ui::Text>(root, 100, 100, 1000, 100);
  title->setFontSize(64);
  title->setText("仙途");
  const ui::Size before = root.size();
  const float scaleBefore = root.contentScale();

  sdl::OffscreenRenderer screenshots(font);
  const auto file = sdltest::outputDir() / "screenshot.png";
  std::string error;
  ASSERT_TRUE(screenshots.save(root, file, error, ui::SizeI{960, 720})) << error;
  EXPECT_EQ(root.size(), before);
  EXPECT_EQ(root.contentScale(), scaleBefore);

  SDL_Surface* shot = IMG_Load(file.string().c_str());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 960);
  EXPECT_EQ(shot->h, 720);
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  const auto pixel = [&](int x, int y) {
    ui::Color colour;
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], pixels->format, &colour.r, &colour.g,
                &colour.b, &colour.a);
    return colour;
  };
  // 4:3: the design fits the width at half scale, centred down with 90 px above and below.
  EXPECT_EQ(pixel(475, 90 + 275), (ui::Color{220, 40, 40, 255}))
      << "the disc's centre at half scale";
  EXPECT_EQ(pixel(475, 40), kBackground) << "the margin above the design";
  EXPECT_EQ(pixel(10, 700), kBackground);
  SDL_FreeSurface(pixels);
  SDL_FreeSurface(shot);
}

TEST_F(TreeRendererTest, ScreenshotsAttachTheirMeasurerOnceARoot) {
  sdl::OffscreenRenderer screenshots(font);
  screenshots.attach(root);
  // The epoch stands for the measurer's identity here: it must stay the same on a repeated attach
  // and change when a measurer is set.
  const std::uint64_t attached = root.measurerEpoch();
  screenshots.attach(root);
  EXPECT_EQ(root.measurerEpoch(), attached) << "a second shot must not lay out every text again";

  // A second root shows that the renderer remembers which root it attached to, not merely that it
  // attached once.
  ui::Root next{engine::Resources(sdltest::uiAssets())};
  const std::uint64_t fresh = next.measurerEpoch();
  screenshots.attach(next);
  EXPECT_NE(next.measurerEpoch(), fresh) << "a new root gets the font's measurer";
}

}  // namespace
