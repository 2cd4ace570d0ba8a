#include "combat/ChancePoolVisualizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/窗口_概率池.h"
#include "combat/装备.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/ui/List.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Root.h"
#include "support/GameHarness.h"
#include "support/ManualRuntime.h"
#include "ui/UIManager.h"
#include "ui/bindings/GaiLvChiitem.h"

namespace {

using combat::ChancePoolVisualizer;
using combat::装备;
using progression::装备品质;

// The forge and the debug view on a scene with a UI root, the debug setting as asked.
struct VisualizerFixture {
  explicit VisualizerFixture(bool debugOn) {
    settings.set(std::string(ChancePoolVisualizer::k设置键), debugOn);
    engine::RuntimeServices services;
    services.assets = XIANTU_SOURCE_ASSETS;
    services.settings = &settings;
    game.emplace(services);
    root.emplace(game->runtime.resources());
    root->attachTo(game->runtime);
    auto& debug = game->scene().CreateGameObject("Debug");
    view = &debug.AddBehaviour<ChancePoolVisualizer>();
    game->run(1.0 / 30);  // Start
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const auto& share : view->shares())
      found.push_back(share.text);
    return found;
  }

  // Declared before the runtime, which is given a pointer to it, so the settings are destroyed
  // after it. The optionals let the constructor fill in the services before building the runtime
  // and the root.
  engine::Settings settings;
  std::optional<testing_support::ManualRuntime> game;
  std::optional<ui::Root> root;
  ChancePoolVisualizer* view = nullptr;
};

// The forging weights 150, 80, 50, 30, 10 and 5 over their sum 325, rounded to one decimal: 30/325
// is 9.23%, shown as 9.2%.
const std::vector<std::string> kQualityShares = {"凡阶: 46.2%", "黄阶: 24.6%", "玄阶: 15.4%",
                                                 "地阶: 9.2%",  "天阶: 3.1%",  "神阶: 1.5%"};

TEST(ChancePoolVisualizer, AfterADrawTheViewListsTheSixQualitiesWithTheirShares) {
  VisualizerFixture f(true);
  EXPECT_TRUE(f.view->shares().empty()) << "nothing has been forged yet";
  // The shares appear only after a piece has been forged; before this call the list is empty.
  装备::GetInstance().fun_随机获取一把装备(10);
  f.game->run(1.0 / 30);

  EXPECT_EQ(f.texts(), kQualityShares);
  EXPECT_FLOAT_EQ(f.view->totalWeight(), 325);
  const auto& shares = f.view->shares();
  ASSERT_EQ(shares.size(), 6u);
  EXPECT_FLOAT_EQ(shares[0].share, 150.0f / 325);
  // The cumulative value adds up the shares so far, so at the last entry it reaches 1, apart from
  // float rounding.
  EXPECT_NEAR(shares[5].cumulative, 1.0f, 1e-6);
  EXPECT_NE(shares[0].color, shares[1].color) << "each entry has its own colour";
}

TEST(ChancePoolVisualizer, TheDebugButtonOpensTheWindowWithOneBarPerQuality) {
  VisualizerFixture f(true);
  装备::GetInstance().fun_随机获取一把装备(10);
  f.game->run(1.0 / 30);
  ASSERT_NE(f.view->debugButton(), nullptr);
  ASSERT_TRUE(f.root->click(*f.view->debugButton()));
  auto* window = gameui::UIManager::Instance().GetWindow<combat::窗口_概率池>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isShowing());
  f.game->run(0.5);

  ui::List& list = *window->frame()->f_list;
  ASSERT_EQ(list.numItems(), 6);
  for (int i = 0; i < 6; ++i) {
    auto* row = dynamic_cast<Main::GaiLvChiitem*>(list.itemAt(i));
    ASSERT_NE(row, nullptr) << "all six rows fit in view";
    EXPECT_EQ(row->text(), kQualityShares[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(row->f_bar_比例->value(), f.view->shares()[static_cast<std::size_t>(i)].share * 100,
                1e-3);
  }
  EXPECT_EQ(window->frame()->f_stack->numChildren(), 6) << "one segment per entry on the strip";
  EXPECT_FALSE(window->frame()->f_text_池名->isVisible()) << "the forge's pool has no name";

  // The switch shows raw weights, and a new draw while the window is open redraws it.
  ASSERT_TRUE(f.root->click(*window->frame()->f_btn_切换));
  EXPECT_EQ(list.itemAt(0)->text(), "凡阶: 150");
  EXPECT_EQ(window->frame()->f_btn_切换->text(), "显示比例");
}

TEST(ChancePoolVisualizer, WithTheSettingOffNothingIsAddedToTheScreen) {
  VisualizerFixture f(false);
  装备::GetInstance().fun_随机获取一把装备(10);
  f.game->run(1.0 / 30);
  EXPECT_EQ(f.view->debugButton(), nullptr);
  EXPECT_TRUE(f.view->shares().empty()) << "the view follows no pool";
  EXPECT_EQ(f.root->numChildren(), 0);
}

TEST(ChancePoolVisualizer, AnAttachedPoolRedrawsTheViewOnEveryChange) {
  // The setting is off, yet a pool attached by hand is still followed; the setting governs the
  // button and the link to the forge.
  VisualizerFixture f(false);
  combat::ChancePool<装备品质> pool;
  pool.poolName = "测试池";
  f.view->Attach(pool);
  EXPECT_TRUE(f.view->shares().empty());
  pool.AddItem(装备品质::凡阶, 1);
  pool.AddItem(装备品质::神阶, 3);
  EXPECT_EQ(f.texts(), (std::vector<std::string>{"凡阶: 25%", "神阶: 75%"}));
  EXPECT_EQ(f.view->poolName(), "测试池");
  // 凡阶 is already present, so its weight drops from 1 to 0 and the shares become 0/3 and 3/3. The
  // entry stays listed at 0%.
  pool.AddItem(装备品质::凡阶, 0);
  EXPECT_EQ(f.texts(), (std::vector<std::string>{"凡阶: 0%", "神阶: 100%"}));
  // Changes only how the values are shown: the texts are rebuilt although the pool itself did not
  // change.
  f.view->SetShowNormalizedValues(false);
  EXPECT_EQ(f.texts(), (std::vector<std::string>{"凡阶: 0", "神阶: 3"}));
}

TEST(ChancePoolVisualizer, PercentagesFollowThePatternOfOneOptionalDecimal) {
  const struct {
    float percent;
    const char* text;
  } cases[] = {{46.1538f, "46.2"}, {25, "25"},   {0.5f, ".5"}, {9.96f, "10"},
               {100, "100"},       {0.04f, "0"}, {0, "0"}};
  for (const auto& c : cases)
    EXPECT_EQ(ChancePoolVisualizer::fun_百分比文本(c.percent), c.text) << c.percent;
}

// Over the real main panel, drawn by the software renderer: set XIANTU_SCREENSHOT_DIR to
// keep the picture for a look by eye.
TEST(ChancePoolVisualizer, TheViewOpensOverTheRealMainPanel) {
  testing_support::GameHarness game;
  std::string error;
  ASSERT_TRUE(game.driver().set(std::string(ChancePoolVisualizer::k设置键), "true", error))
      << error;
  auto& view = game.session()
                   .runtime()
                   .scene()
                   .CreateGameObject("Debug")
                   .AddBehaviour<ChancePoolVisualizer>();
  game.advance(0.2);
  ASSERT_NE(view.debugButton(), nullptr);
  装备::GetInstance().fun_随机获取一把装备(5);
  ASSERT_TRUE(game.session().root().click(*view.debugButton()));
  game.advance(0.6);
  EXPECT_EQ(game.text("窗口_概率池.f_list.#5"), "神阶: 1.5%");

  const char* kept = std::getenv("XIANTU_SCREENSHOT_DIR");
  const std::filesystem::path folder = kept ? std::filesystem::path(kept) : game.dir();
  std::filesystem::create_directories(folder);
  const auto shot = folder / "chance-pool.png";
  ASSERT_TRUE(game.driver().screenshot(shot, error)) << error;
  const std::string difference = testing_support::ReferenceImage::compare(shot, "chance-pool.png");
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace
