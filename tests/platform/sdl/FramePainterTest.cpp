#include "platform/sdl/FramePainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "SdlTestSupport.h"
#include "UiTestScene.h"
#include "platform/draw/TreeRenderer.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/Underlay.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace {

using sdltest::place;

constexpr ui::SizeI kOutput{640, 360};

// A small main screen painted by a FramePainter onto one surface, and the same tree
// drawn whole onto another to compare with: a redraw of only the changed parts must
// leave exactly the pixels a whole draw makes.
// Both outputs: one that keeps its pixels (drawn into directly) and one that loses
// them at every present (the frame kept in a texture).
class FramePainterTest : public testing::TestWithParam<sdl::FramePainter::Output> {
 protected:
  FramePainterTest() {
    root.setTextMeasurer(std::make_shared<sdl::FontTextMeasurer>(font));
    root.setScreenSize(static_cast<float>(kOutput.width), static_cast<float>(kOutput.height));
    // Opaque and as large as the scene, so nothing from an earlier draw shows through on either
    // surface.
    backdrop = place<ui::Shape>(root, 0, 0, 1920, 1080);
    backdrop->setFillColor({40, 50, 70, 255});
    panel = place<ui::Shape>(root, 100, 100, 800, 600);
    panel->setFillColor({90, 70, 60, 200});
    panel->setCornerRadius(24);
    panel->setLine({230, 200, 120, 255}, 4);
    icon = place<ui::Loader>(root, 1200, 200, 300, 300);
    icon->setUrl("Res/物品/灵草");
    // Lies over the panel and is see-through, so a wrong or twice-drawn background under it
    // changes its pixels.
    disc = place<ui::Shape>(root, 300, 300, 150, 150);
    disc->setType(ui::ShapeType::Ellipse);
    disc->setFillColor({220, 40, 40, 160});
    fps = place<ui::Text>(root, 1600, 20, 300, 60);
    fps->setFontSize(36);
    fps->setText("FPS:30");
    list = place<ui::List>(root, 1000, 600, 400, 300);
    // Six rows of 100 make 600 units in a list 300 high, which leaves room to scroll by 130.
    for (int i = 0; i < 6; ++i) {
      auto row = std::make_shared<ui::Text>();
      row->setSize(400, 100);
      row->setFontSize(40);
      row->setText("第" + std::to_string(i) + "行 灵草");
      list->addChild(row);
    }
    bar = place<ui::Component>(root, 120, 800, 240, 60);
    bar->setClip(true);
    // The picture is 600 wide in a clip of 240 and keeps that size when the bar is resized, so a
    // resize changes only how much of it is seen.
    const auto filling = place<ui::Loader>(*bar, 0, 0, 600, 60);
    filling->setFill(ui::LoaderFill::ScaleFree);
    filling->setUrl("Res/物品/灵草");
    gauge = place<ui::Component>(root, 1450, 300, 200, 300);
    gauge->setClip(true);
    place<ui::Loader>(*gauge, 0, 0, 450, 300)->setUrl("Res/物品/灵草");
    slash = place<ui::Loader>(root, 700, 60, 300, 300);
    slash->setUrl("Res/物品/剑光");
    hidden = place<ui::Text>(root, 100, 900, 600, 80);
    hidden->setVisible(false);
  }

  // Pixels where the painted frame differs from a whole draw of the tree.
  int differenceFromAWholeDraw() {
    draw::TreeRenderer(reference->canvas()).draw(root);
    int differing = 0;
    for (int y = 0; y < kOutput.height; ++y) {
      for (int x = 0; x < kOutput.width; ++x) {
        if (!(painted->pixel(x, y) == reference->pixel(x, y))) ++differing;
      }
    }
    return differing;
  }
  double screenFraction() const {
    return painter.lastArea() / (static_cast<double>(kOutput.width) * kOutput.height);
  }

  // The font belongs to the test support and is shared between tests, so the deleter does nothing.
  std::shared_ptr<sdl::Font> font{&sdltest::gameFont(), [](sdl::Font*) {}};
  ui::Root root{engine::Resources(sdltest::uiAssets())};
  std::unique_ptr<sdl::OffscreenCanvas> painted = sdltest::offscreen(kOutput);
  std::unique_ptr<sdl::OffscreenCanvas> reference = sdltest::offscreen(kOutput);
  // Members are built in the order they are declared, so the painted surface must stay above the
  // painter that takes its canvas.
  sdl::FramePainter painter{painted->canvas(), GetParam()};
  std::shared_ptr<ui::Shape> backdrop;
  std::shared_ptr<ui::Shape> panel;
  std::shared_ptr<ui::Loader> icon;
  std::shared_ptr<ui::Shape> disc;
  std::shared_ptr<ui::Text> fps;
  std::shared_ptr<ui::List> list;
  std::shared_ptr<ui::Component> bar;    // a picture shown as far as its clip reaches
  std::shared_ptr<ui::Component> gauge;  // the same, the picture unstretched
  std::shared_ptr<ui::Loader> slash;     // mostly see-through
  std::shared_ptr<ui::Text> hidden;
};

TEST_P(FramePainterTest, ChangesAreRedrawnWhereTheyAreAndLeaveWhatAWholeDrawLeaves) {
  ASSERT_TRUE(painter.paint(root, false));
  EXPECT_DOUBLE_EQ(screenFraction(), 1.0) << "the first frame is drawn whole";
  EXPECT_EQ(differenceFromAWholeDraw(), 0);

  // The rows run in order on one scene: the bar shrinks from the 260 the row before gave it, and
  // the disc is moved before it is taken away. Each limit is a share of the screen set near the
  // size of the change. For the gauge, the gained strip is 60 x 300, about 0.9 percent, while the
  // whole gauge would be 3.8 percent and fail the 1.2 percent limit.
  const struct {
    const char* change;
    std::function<void()> apply;
    double mostOfTheScreen;
  } changes[] = {
      {"the FPS text", [&] { fps->setText("FPS:29"); }, 0.02},
      {"a shape moved over others", [&] { disc->setXY(500, 380); }, 0.15},
      {"a picture hidden", [&] { icon->setVisible(false); }, 0.06},
      {"a list scrolled under its clip",
       [&] {
         // The whole list is 400 x 300, about 5.8 percent of the screen, so rows reaching outside
         // the clip would break the limit.
         list->setScrollPosition({0, 130});
       },
       0.06},
      {"a bar filling in its clip", [&] { bar->setSize(260, 60); }, 0.01},
      {"a bar emptying in its clip", [&] { bar->setSize(90, 60); }, 0.01},
      // Only the strip its clip gained or lost: the picture under the rest stood still.
      {"a gauge at its picture's size filling", [&] { gauge->setSize(260, 300); }, 0.012},
      {"a gauge at its picture's size emptying", [&] { gauge->setSize(200, 300); }, 0.012},
      // Around the stroke only: the rest of its box is see-through.
      {"a mostly see-through picture moved", [&] { slash->setXY(730, 60); }, 0.01},
      {"a node taken away", [&] { root.removeChild(disc.get()); }, 0.06},
      {"a node added on top", [&] { place<ui::Shape>(root, 50, 50, 100, 100); }, 0.02},
      {"a node put low down and a text changed far above it",
       [&] {
         auto mark = std::make_shared<ui::Shape>();
         mark->setXY(1700, 950);
         mark->setSize(60, 60);
         mark->setFillColor({200, 200, 40, 255});
         // Index 1 is just above the backdrop. The mark and the text together cover about 1
         // percent, but one box around both would cover some 14 percent, so the two must be drawn
         // as separate areas.
         root.addChildAt(mark, 1);
         fps->setText("FPS:28");
       },
       0.03},
      // As at a kill: a counter, a bar, a button, a log line... all over the screen.
      {"small changes all over the screen",
       [&] {
         // Twelve squares of 50 x 50 come to about 1.4 percent of the screen, while a single box
         // around them all would take over 80 percent.
         for (int i = 0; i < 12; ++i) {
           place<ui::Shape>(root, 40 + 160 * static_cast<float>(i),
                            40 + 450 * static_cast<float>(i % 3), 50, 50);
         }
       },
       0.1},
  };
  for (const auto& step : changes) {
    SCOPED_TRACE(step.change);
    step.apply();
    EXPECT_TRUE(painter.paint(root, false));
    // Without this lower bound, a painter that missed the change could pass the area limit by
    // drawing nothing.
    EXPECT_GT(screenFraction(), 0) << "the change was not drawn";
    EXPECT_LE(screenFraction(), step.mostOfTheScreen) << "more was drawn than changed";
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }
}

TEST_P(FramePainterTest, TreeChangesNobodySeesPresentNothing) {
  ASSERT_TRUE(painter.paint(root, false));
  hidden->setText("修仙世界加载完毕");
  EXPECT_FALSE(painter.paint(root, false)) << "a hidden text changed: nothing to show";
  EXPECT_EQ(painter.lastCommands(), 0u);
  // The flag asks for the frame to be shown even though nothing changed, so paint returns true
  // here where it returned false above.
  EXPECT_TRUE(painter.paint(root, true)) << "an exposed window shows its frame again";
  EXPECT_EQ(painter.lastCommands(), 0u) << "from the kept frame, without drawing";
  EXPECT_EQ(differenceFromAWholeDraw(), 0);
}

TEST_P(FramePainterTest, ResetAfterLostTexturesDrawsTheWholeFrame) {
  ASSERT_TRUE(painter.paint(root, false));
  painter.reset();
  EXPECT_TRUE(painter.paint(root, false));
  EXPECT_DOUBLE_EQ(screenFraction(), 1.0);
  EXPECT_EQ(differenceFromAWholeDraw(), 0);
}

TEST_P(FramePainterTest, AStillBackdropUnderAMovingPartIsComposedOnceAndStaysExact) {
  ASSERT_TRUE(painter.paint(root, false));
  std::size_t firstMoveCommands = 0;
  // Runs for twice the number of steady paints so that the still parts have time to be composed.
  // The first move's command count is kept as the measure of a redraw without that help.
  for (int step = 0; step < 2 * sdl::Underlay::kSteadyPaints; ++step) {
    SCOPED_TRACE("move " + std::to_string(step));
    // The first step already moves the disc from 300 to 320, so no step paints an unchanged scene.
    disc->setXY(320 + 20 * static_cast<float>(step), 300);
    ASSERT_TRUE(painter.paint(root, false));
    if (step == 0) firstMoveCommands = painter.lastCommands();
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }
  EXPECT_LT(painter.lastCommands(), firstMoveCommands)
      << "the backdrop and the panel under the disc are drawn again at every move";

  const struct {
    const char* change;
    std::function<void()> apply;
  } under[] = {
      {"the backdrop under it recoloured",
       [&] {
         backdrop->setFillColor({60, 40, 40, 255});
       }},
      {"the panel under it taken away", [&] { root.removeChild(panel.get()); }},
      {"a node put under it",
       [&] {
         auto shade = std::make_shared<ui::Shape>();
         shade->setXY(250, 250);
         shade->setSize(300, 300);
         shade->setFillColor({10, 120, 60, 180});
         root.addChildAt(shade, 1);
       }},
  };
  // Each step changes what lies under the disc and moves the disc as well, so that its area is
  // drawn from the layers below. A composed background kept from before the change would show up
  // as differing pixels.
  for (const auto& step : under) {
    SCOPED_TRACE(step.change);
    step.apply();
    disc->setXY(disc->x() + 10, 300);
    ASSERT_TRUE(painter.paint(root, false));
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }
}

// A counter below the panel ticks while the underlay is chosen, then stops (the main screen's
// FPS text, once a second): the panel under the moving disc must not be blended anew at
// every move from then on.
TEST_P(FramePainterTest, TheStillBackdropRisesOverAChangeBelowItThatCameAndWent) {
  auto counter = std::make_shared<ui::Text>();
  counter->setXY(1500, 950);
  counter->setSize(300, 60);
  counter->setFontSize(36);
  counter->setText("0");
  root.addChildAt(counter, 1);
  auto shade = std::make_shared<ui::Shape>();
  shade->setXY(1700, 700);
  shade->setSize(100, 100);
  shade->setFillColor({10, 120, 60, 255});
  root.addChildAt(shade, 1);
  ASSERT_TRUE(painter.paint(root, false));
  const int ticking = 2 * sdl::Underlay::kSteadyPaints;
  std::size_t afterTheTicks = 0;
  for (int step = 0; step < 3 * ticking; ++step) {
    SCOPED_TRACE("move " + std::to_string(step));
    if (step < ticking) counter->setText(std::to_string(step));
    disc->setXY(320 + 10 * static_cast<float>(step), 300);
    ASSERT_TRUE(painter.paint(root, false));
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
    if (step == ticking) afterTheTicks = painter.lastCommands();
  }
  EXPECT_LT(painter.lastCommands(), afterTheTicks)
      << "the panel under the disc is drawn again at every move";
}

// The fight's bar under the demon fills, stands while the demon dies, and fills again: the
// still backdrop rises over it while it stands and must give it back when it moves again,
// without composing the whole screen anew each time.
TEST_P(FramePainterTest, ABarThatFillsAgainUnderTheMovingPartLeavesTheBackdropWhereItLay) {
  auto gauge = std::make_shared<ui::Shape>();
  gauge->setXY(200, 150);
  gauge->setSize(100, 40);
  gauge->setFillColor({200, 160, 40, 255});
  root.addChildAt(gauge, 2);  // over the backdrop and the panel, under the moving disc
  ASSERT_TRUE(painter.paint(root, false));
  const int phase = 3 * sdl::Underlay::kSteadyPaints;
  const double screen = static_cast<double>(kOutput.width) * kOutput.height;
  double most = 0;
  for (int step = 0; step < 6 * phase; ++step) {
    SCOPED_TRACE("paint " + std::to_string(step));
    const bool filling = (step / phase) % 2 == 1;
    if (filling) gauge->setSize(gauge->width() + 20, 40);
    disc->setXY(320 + 10 * static_cast<float>(step % 40), 300);
    painted->canvas().resetPixelCounts();
    ASSERT_TRUE(painter.paint(root, false));
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
    const auto& counts = painted->canvas().pixelCounts();
    // The first phases choose the split; from the second filling on it must hold.
    if (step >= 3 * phase)
      most = std::max(most, static_cast<double>(counts.copied + counts.blended + counts.slow));
  }
  EXPECT_LT(most, screen / 4) << "a paint composed most of the screen anew";
}

TEST_P(FramePainterTest, WhatStoodStillIsCopiedAndWhatMovedUnderItIsNot) {
  // Panels in panels, as on the main screen: a change deep inside one, or to what holds it,
  // must show although the rest of the frame is copied from the one before.
  auto outer = place<ui::Component>(root, 100, 450, 900, 500);
  auto inner = place<ui::Component>(*outer, 50, 50, 600, 400);
  // Two panels down, so its place on the screen is the sum of three offsets: 100 + 50 + 20 across
  // and 450 + 50 + 20 down, that is 170, 520. Moving the outer panel must move it too.
  auto leaf = place<ui::Shape>(*inner, 20, 20, 120, 120);
  leaf->setFillColor({40, 200, 90, 255});
  auto label = place<ui::Text>(*inner, 200, 40, 300, 60);
  label->setFontSize(36);
  label->setText("灵石");
  auto other = place<ui::Component>(root, 1200, 700, 500, 300);
  auto otherLeaf = place<ui::Shape>(*other, 10, 10, 200, 100);
  otherLeaf->setFillColor({200, 60, 60, 255});
  ASSERT_TRUE(painter.paint(root, false));
  // Changes a text outside the panels, so that they stand still for one paint and can be copied.
  fps->setText("FPS:27");
  ASSERT_TRUE(painter.paint(root, false));
  EXPECT_GT(painter.lastCopied(), 0u) << "the panels that stood still were walked again";

  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"a shape deep inside recoloured",
       [&] {
         leaf->setFillColor({240, 240, 40, 255});
       }},
      {"a text deep inside changed", [&] { label->setText("灵石 100"); }},
      {"the panel holding them moved", [&] { outer->setXY(140, 430); }},
      {"the panel holding them faded", [&] { outer->setAlpha(0.5f); }},
      {"the panel holding them greyed", [&] { outer->setGrayed(true); }},
      {"a shape moved from one panel to another",
       [&] { other->addChild(inner->removeChild(leaf.get())); }},
      {"the panel hidden and shown again", [&] { other->setVisible(false); }},
      {"shown again", [&] { other->setVisible(true); }},
  };
  for (const auto& step : changes) {
    SCOPED_TRACE(step.change);
    step.apply();
    // Only the pixels are judged here, not how much was drawn.
    painter.paint(root, false);
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }
}

// A window over the screen, as the inventory opens over the fight: a dim over everything, then
// an opaque panel. What moves wholly beneath the panel changes no pixel, is not drawn, and shows
// as it stands once the panel goes.
TEST_P(FramePainterTest, WhatMovesBeneathAnOpaqueWindowIsNotDrawnAndShowsWhenItGoes) {
  auto dim = place<ui::Shape>(root, 0, 0, 1920, 1080);
  dim->setFillColor({0, 0, 0, 102});
  auto window = place<ui::Component>(root, 200, 150, 1000, 700);
  auto pane = place<ui::Shape>(*window, 0, 0, 1000, 700);
  pane->setFillColor({35, 28, 46, 255});
  pane->setCornerRadius(26);
  pane->setLine({230, 200, 120, 255}, 4);
  auto title = place<ui::Text>(*window, 100, 120, 600, 60);
  title->setFontSize(36);
  title->setText("洞府");
  ASSERT_TRUE(painter.paint(root, false));

  for (int step = 0; step < 3 * sdl::Underlay::kSteadyPaints; ++step) {
    SCOPED_TRACE("the disc beneath, move " + std::to_string(step));
    disc->setXY(320 + 20 * static_cast<float>(step), 320);
    // Now and then something on the window changes too, over the disc.
    if (step % 3 == 0) title->setText("洞府 " + std::to_string(step));
    const bool shown = painter.paint(root, false);
    EXPECT_EQ(shown, step % 3 == 0) << "only the title shows a change";
    if (step % 3 == 0) {
      EXPECT_LE(painter.lastCommands(), 2u) << "what lies under the window was drawn";
    } else {
      EXPECT_EQ(painter.lastArea(), 0) << "the disc damaged what hides it";
    }
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }

  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"the disc half out from under the window's edge", [&] { disc->setXY(1120, 320); }},
      {"back beneath, recoloured",
       [&] {
         disc->setXY(500, 400);
         disc->setFillColor({40, 220, 40, 200});
       }},
      {"the window moved off the disc", [&] { window->setXY(700, 150); }},
      {"the window closed", [&] { root.removeChild(window.get()); }},
  };
  for (const auto& step : changes) {
    SCOPED_TRACE(step.change);
    step.apply();
    painter.paint(root, false);
    EXPECT_LT(screenFraction(), 1.0);
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }
}

// The same with a window whose panel is an opaque picture, stretched to the window's size: it
// hides once its picture is at hand, from the frame after the one that first drew it.
TEST_P(FramePainterTest, AnOpaquePictureHidesWhatMovesBeneathIt) {
  auto pane = place<ui::Loader>(root, 200, 150, 1000, 700);
  pane->setFill(ui::LoaderFill::ScaleFree);
  pane->setUrl("Res/物品/灵草");  // an opaque square
  ASSERT_TRUE(painter.paint(root, false));
  disc->setXY(340, 320);
  painter.paint(root, false);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE("the disc beneath, move " + std::to_string(step));
    disc->setXY(360 + 20 * static_cast<float>(step), 320);
    EXPECT_FALSE(painter.paint(root, false)) << "the disc damaged the picture that hides it";
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
  }
  pane->setAlpha(0.5f);
  ASSERT_TRUE(painter.paint(root, false));
  EXPECT_EQ(differenceFromAWholeDraw(), 0) << "faded, it shows the disc as it stands";
}

// A long list in a window, scrolled as the inventory is: what it drew moves within its clip and
// only what the move does not bring is drawn, and the frame is what a whole draw makes, with
// rows cut by the clip, translucent rows over the window's panel, a row that changes meanwhile,
// and steps that cannot move (a fraction of a pixel, a jump of more than the list's height).
TEST_P(FramePainterTest, AScrolledListMovesWhatItDrewAndLeavesWhatAWholeDrawLeaves) {
  auto pane = place<ui::Shape>(root, 150, 120, 1200, 900);
  pane->setFillColor({35, 28, 46, 255});
  pane->setCornerRadius(26);
  pane->setLine({230, 200, 120, 255}, 4);
  // A mark on the panel under the list: it stays where it is while the rows move over it.
  place<ui::Loader>(root, 1000, 450, 120, 120)->setUrl("Res/物品/灵草");
  auto items = place<ui::List>(root, 200, 180, 1000, 700);
  std::vector<std::shared_ptr<ui::Text>> counts;
  std::vector<std::shared_ptr<ui::Shape>> shades;
  for (int i = 0; i < 40; ++i) {
    auto row = std::make_shared<ui::Component>();
    row->setSize(1000, 130);  // 43.3 output pixels: rows fall across pixels and the clip
    shades.push_back(place<ui::Shape>(*row, 10, 5, 980, 120));
    shades.back()->setFillColor({90, 70, 120, static_cast<std::uint8_t>(120 + 3 * i)});
    place<ui::Loader>(*row, 20, 10, 110, 110)->setUrl("Res/物品/灵草");
    auto count = place<ui::Text>(*row, 160, 30, 600, 70);
    count->setFontSize(48);
    count->setText("灵草 x" + std::to_string(99 - i));
    counts.push_back(count);
    items->addChild(row);
  }
  ASSERT_TRUE(painter.paint(root, false));
  const double clipArea = 1000.0 * 700 / 9;  // in output pixels

  const struct {
    const char* step;
    std::function<void()> apply;
    bool moves;
  } steps[] = {
      {"a wheel step down", [&] { items->scrollBy(0, 90); }, true},
      {"another", [&] { items->scrollBy(0, 90); }, true},
      {"a step back up", [&] { items->scrollBy(0, -90); }, true},
      {"a step while a row in view changes",
       [&] {
         items->scrollBy(0, 150);
         counts[3]->setText("灵草 x1000");
         shades[4]->setFillColor({200, 120, 40, 160});  // glowing, the same size
       },
       true},
      {"a step while the disc moves beneath the window",
       [&] {
         items->scrollBy(0, 90);
         disc->setXY(400, 500);
       },
       true},
      {"a fraction of a pixel", [&] { items->scrollBy(0, 50); }, false},
      {"a jump of more than the list's height", [&] { items->scrollBy(0, 2400); }, false},
      {"back to the top",
       [&] {
         items->setScrollPosition({0, 0});
       },
       false},
      {"a step down from the top", [&] { items->scrollBy(0, 270); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.apply();
    ASSERT_TRUE(painter.paint(root, false));
    EXPECT_EQ(differenceFromAWholeDraw(), 0);
    if (step.moves) {
      EXPECT_GT(painter.lastMoved(), 0.5 * clipArea) << "the list's pixels were not moved";
      EXPECT_LT(painter.lastArea(), 0.5 * clipArea) << "every row was drawn again";
    }
  }
}

std::string outputName(const testing::TestParamInfo<sdl::FramePainter::Output>& info) {
  return info.param == sdl::FramePainter::Output::KeepsPixels ? "KeepsPixels" : "LosesPixels";
}
INSTANTIATE_TEST_SUITE_P(Outputs, FramePainterTest,
                         testing::Values(sdl::FramePainter::Output::KeepsPixels,
                                         sdl::FramePainter::Output::LosesPixels),
                         outputName);

}  // namespace

namespace sdl {
// Has to be in the namespace of the enum's class, since GoogleTest finds it through the argument's
// type. In the unnamed namespace above it would not be found.
void PrintTo(FramePainter::Output output, std::ostream* out) {
  *out << (output == FramePainter::Output::KeepsPixels ? "KeepsPixels" : "LosesPixels");
}
}  // namespace sdl
