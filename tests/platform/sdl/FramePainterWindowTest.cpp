#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "SdlTestSupport.h"
#include "UiTestScene.h"
#include "platform/draw/TreeRenderer.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/MainWindow.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace {

using sdltest::place;

// The window's own path: drawing straight into the window's pixels and showing only
// the changed rectangles, checked against a whole draw into the same window, at the
// window's first size and after it was resized.
class FramePainterWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = sdl::MainWindow::open({.size = {800, 450}, .position = {}, .fullscreen = false},
                                   sdltest::gameFont(), error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    ASSERT_TRUE(window->keepsPixels()) << "the test drivers draw in software";
    // Made only after the window has opened, since it draws on the window's canvas.
    painter = std::make_unique<sdl::FramePainter>(window->canvas(),
                                                  sdl::FramePainter::Output::KeepsPixels);
    root.setTextMeasurer(std::make_shared<sdl::FontTextMeasurer>(font));
    fitRoot();
    auto backdrop = place<ui::Shape>(root, 0, 0, 1920, 1080);
    backdrop->setFillColor({40, 50, 70, 255});
    auto panel = place<ui::Shape>(root, 100, 100, 900, 600);
    panel->setFillColor({42, 34, 56, 230});
    panel->setCornerRadius(20);
    demon = place<ui::Shape>(root, 300, 250, 240, 240);
    demon->setType(ui::ShapeType::Ellipse);
    demon->setFillColor({220, 40, 40, 200});
    label = place<ui::Text>(root, 1500, 30, 400, 60);
    label->setFontSize(36);
    label->setText("FPS:30");
  }

  void fitRoot() {
    const ui::SizeI pixels = window->pixelSize();
    root.setScreenSize(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
  }

  std::vector<Uint32> windowPixels() {
    const ui::SizeI size = window->pixelSize();
    std::vector<Uint32> pixels(static_cast<std::size_t>(size.width) * size.height);
    SDL_RenderFlush(window->canvas().renderer());
    SDL_RenderReadPixels(window->canvas().renderer(), nullptr, SDL_PIXELFORMAT_RGB888,
                         pixels.data(), size.width * 4);
    for (Uint32& pixel : pixels)
      pixel &= 0xFFFFFF;  // the window has no alpha
    return pixels;
  }

  // Paints the change, shows it, and counts the pixels that differ from a whole draw.
  int paintAndCompare() {
    EXPECT_TRUE(painter->paint(root, false));
    window->presentOnly(painter->changedAreas());
    window->present();
    const std::vector<Uint32> painted = windowPixels();
    draw::TreeRenderer(window->canvas()).draw(root);
    const std::vector<Uint32> whole = windowPixels();
    int differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (painted[i] != whole[i]) ++differing;
    }
    return differing;
  }

  void moveTheFight(int frames) {
    for (int i = 0; i < frames; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      // The demon steps through 306, 312, 318 and 324 and the label through 29, 28 and 27, so both
      // change in every frame, also where a second run of eight frames starts.
      demon->setXY(300 + static_cast<float>(i % 4 + 1) * 6, 250);
      label->setText("FPS:" + std::to_string(29 - i % 3));
      EXPECT_EQ(paintAndCompare(), 0);
      // The demon's old and new place and the label's box come to about 4 percent of the window,
      // far below this limit.
      EXPECT_LT(painter->lastArea(), 0.2 * window->pixelSize().width * window->pixelSize().height)
          << "the whole window was drawn for a small change";
    }
  }

  std::shared_ptr<sdl::Font> font{&sdltest::gameFont(), [](sdl::Font*) {}};
  ui::Root root{engine::Resources(sdltest::uiAssets())};
  std::unique_ptr<sdl::MainWindow> window;
  std::unique_ptr<sdl::FramePainter> painter;
  std::shared_ptr<ui::Shape> demon;
  std::shared_ptr<ui::Text> label;
};

TEST_F(FramePainterWindowTest, ChangedRectanglesMatchAWholeDrawAtTwoSizesAndAfterAResize) {
  EXPECT_EQ(paintAndCompare(), 0);
  moveTheFight(8);

  SDL_SetWindowSize(window->handle(), 1280, 720);
  SDL_PumpEvents();  // the renderer takes the window's new surface
  fitRoot();
  ASSERT_EQ(window->pixelSize(), (ui::SizeI{1280, 720}));
  EXPECT_EQ(paintAndCompare(), 0);
  EXPECT_DOUBLE_EQ(painter->lastArea(), 1280.0 * 720) << "a resized window is drawn whole";
  moveTheFight(8);
}

}  // namespace
