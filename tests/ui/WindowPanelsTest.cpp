// Every window of the package drawn by the real software renderer over a white and then
// a black screen: inside its panel nothing of what lies under it may show. A panel a
// little see-through (a fill alpha of 0xf2) passes the reference screens' tolerance,
// so this compares the two shots with a near-exact one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/Package.h"
#include "platform/ui/Root.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Window.h"
#include "support/GameHarness.h"
#include "support/ReferenceImage.h"
#include "ui/InformationBoxPlacement.h"
#include "ui/UIManager.h"

namespace {

TEST(WindowPanels, NothingUnderAWindowShowsThroughItsPanel) {
  testing_support::GameHarness game;
  game.advance(0.5);
  ui::Root& root = game.session().root();
  auto backdrop = std::make_shared<ui::Shape>();
  backdrop->setSize(root.size());
  root.addChild(backdrop);  // over the main panel, under the windows
  const ui::Package* package = root.packages().package("Main");
  ASSERT_NE(package, nullptr);

  // Rounded corners and the border's anti-aliased edge are no part of the fill.
  constexpr float kBorder = 30;
  const auto white = game.dir() / "white.png";
  const auto black = game.dir() / "black.png";
  int windowsTried = 0;
  for (const auto& [itemName, item] : package->items) {
    auto pane = gameui::UIManager::LoadComponent("Main", itemName);
    auto window = std::make_shared<ui::Window>();
    pane->makeFullScreen();
    window->setContentPane(pane);
    if (!window->frame()) continue;  // not a window shell
    SCOPED_TRACE(itemName);
    ++windowsTried;
    window->show();
    game.advance(0.6);

    std::string error;
    backdrop->setFillColor(ui::Color{255, 255, 255, 255});
    ASSERT_TRUE(game.driver().screenshot(white, error)) << error;
    backdrop->setFillColor(ui::Color{0, 0, 0, 255});
    ASSERT_TRUE(game.driver().screenshot(black, error)) << error;

    const float scale = 1280 / root.width();  // the shots' pixels per design pixel
    const ui::Rect panel = gameui::InformationBoxPlacement::restingRect(*window->frame());
    const int x = static_cast<int>(std::ceil((panel.x + kBorder) * scale));
    const int y = static_cast<int>(std::ceil((panel.y + kBorder) * scale));
    const int width = static_cast<int>((panel.width - 2 * kBorder) * scale);
    const int height = static_cast<int>((panel.height - 2 * kBorder) * scale);
    const long showing = testing_support::ReferenceImage::differingPixels(white, black, x, y, width,
                                                                          height, 2, error);
    EXPECT_EQ(showing, 0) << error << " pixels inside the panel at (" << x << ", " << y << ") "
                          << width << "x" << height << " follow the screen under the window";

    window->hideImmediately();
    game.advance(0.1);
  }
  EXPECT_GE(windowsTried, 20) << "the package's windows were found";
}

}  // namespace
