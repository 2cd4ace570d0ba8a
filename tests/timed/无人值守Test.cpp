#include <gtest/gtest.h>

#include <string>

#include "items/洞府.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "timed/任务.h"

namespace {

constexpr const char* kTaskButton = "ui_Game.f_ui_除妖.f_btn_任务";
constexpr const char* kExperienceBar = "ui_Game.f_ui_玩家.f_bar_进度条";

int heldItems() {
  int held = 0;
  for (const auto& record : items::洞府::GetInstance().库存())
    held += record->数量.Value();
  return held;
}

bool barFull(testing_support::GameHarness& game) {
  const auto bar = game.dump(kExperienceBar);
  return bar.value("max", 0.0) > 0 && bar.value("value", 0.0) >= bar.value("max", 0.0);
}

// Lets the game play itself until the experience bar is full; false after a minute.
bool playUntilTheBarIsFull(testing_support::GameHarness& game) {
  for (double played = 0; played < 60; played += 0.5) {
    if (barFull(game)) return true;
    game.advance(0.5);
  }
  return barFull(game);
}

// A fresh game left alone slays demons, which fills the experience bar and finishes the
// first task; the player then claims the task and breaks through from the bottom bar.
TEST(无人值守, AFreshGameFillsTheBarClaimsItsTaskAndBreaksThrough) {
  testing_support::GameHarness game(11, "unattended");
  game.advance(0.1);
  const int target = timed::任务::GetInstance().数据().任务数据.目标数;
  EXPECT_EQ(game.text(kTaskButton), "除妖次数 :0/" + std::to_string(target));

  game.advance(1.8);  // the first fight has ended
  EXPECT_EQ(game.text(kTaskButton), "除妖次数 :1/" + std::to_string(target));

  ASSERT_TRUE(playUntilTheBarIsFull(game)) << game.dump(kExperienceBar).dump();
  EXPECT_EQ(game.text(kTaskButton), "点我领取奖励") << "ten slain demons finish a chore of 3 to 5";
  EXPECT_TRUE(game.dump(std::string(kTaskButton) + ".f_是否完成").value("visible", false));

  // The claim pays the drawn reward and shows its line.
  const auto reward = *timed::任务::GetInstance().数据().任务数据.奖励数据->begin();
  auto& currency = progression::货币::GetInstance().货币数据();
  const double energy = currency.能量数量.Value();
  const double stones = currency.灵石数量.Value();
  const int items = heldItems();
  game.click(kTaskButton);
  const std::string line = "奖励：" + std::string(framework::enumName(reward.first)) + " : " +
                           std::to_string(reward.second);
  bool lineShown = false;
  const auto lines = game.dump("ui_Game.f_ui_除妖.f_list_任务奖励");
  for (const auto& item : lines.value("items", nlohmann::ordered_json::array()))
    lineShown = lineShown || item.value("text", "") == line;
  EXPECT_TRUE(lineShown) << line;
  switch (reward.first) {
    case timed::奖励类型::能量:
      EXPECT_GE(currency.能量数量.Value(), energy + reward.second);  // fights pay energy too
      break;
    case timed::奖励类型::灵石:
      EXPECT_EQ(currency.灵石数量.Value(), stones + reward.second);
      break;
    case timed::奖励类型::丹药:
    case timed::奖励类型::材料:
      EXPECT_EQ(heldItems(), items + reward.second);
      break;
  }
  EXPECT_NE(game.text(kTaskButton), "点我领取奖励") << "the next task has begun";
  game.focusLost();
  EXPECT_EQ(game.record("任务数据")["完成总次数"], 1);

  // The breakthrough, from the bottom bar; a failure costs experience, so play on and retry.
  bool succeeded = false;
  for (int attempt = 0; attempt < 5 && !succeeded; ++attempt) {
    ASSERT_TRUE(playUntilTheBarIsFull(game));
    game.click("ui_Game.f_ui_底部.f_btn_突破");
    game.advance(0.4);
    EXPECT_EQ(game.text("窗口_突破.f_text_当前境界"), "练气一阶");
    EXPECT_EQ(game.text("窗口_突破.f_text_需突破的境界"), "练气二阶");
    EXPECT_EQ(game.text("窗口_突破.f_突破几率"), "突破几率：95%");
    game.click("窗口_突破.f_btn_突破");
    game.advance(2.1);
    const std::string message = game.text("InformationBoxWindow.f_text_conter");
    EXPECT_TRUE(message == "突破成功!!!" || message == "突破失败!!!") << message;
    succeeded = message == "突破成功!!!";
    game.click("InformationBoxWindow.f_btn_确定");
    game.advance(0.5);
  }
  ASSERT_TRUE(succeeded);
  EXPECT_EQ(game.text("ui_Game.f_ui_玩家.f_text_等级"), "练气二阶");
  for (const auto& name : game.windows())
    EXPECT_NE(name, "窗口_突破") << "the window closes after the roll";
}

}  // namespace
