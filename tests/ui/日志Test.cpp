#include "ui/日志.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/List.h"
#include "platform/ui/ManualUi.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_Game.h"
#include "ui/bindings/ui_RiZhi.h"

namespace {

// The main panel and the log alone on a manual clock, so only the test writes to it.
struct LogFixture {
  testing_ui::ManualUi ui;
  Main::ui_Game* panel = gameui::UIManager::Instance().ShowPanel<Main::ui_Game>("Main");
  gameui::日志& log = ui.runtime.scene().CreateGameObject("Systems").AddBehaviour<gameui::日志>();

  // One frame is enough to run the component's start, which also adds a line of its own.
  void start() { ui.run(1.0 / 30); }
  ui::List& list() const { return *panel->f_ui_日志->f_list; }
  // What the rows in view show, by item index.
  std::string row(int index) const {
    // A virtual list has nodes only for rows near the view, so the row is scrolled in first. This
    // moves the view, so a test of automatic scrolling must call itemAt() directly.
    list().scrollToView(index);
    const ui::Node* item = list().itemAt(index);
    return item ? item->text() : "<not in view>";
  }
  // Texts count from 1. After start() index 0 holds the start line, so entry 20 sits at index 20.
  void fill(int count) {
    for (int i = 0; i < count; ++i)
      log.fun_添加日志("第" + std::to_string(i + 1) + "条");
  }
};

TEST(日志, EntriesLoggedBeforeTheSceneStartAreShownWhenItStarts) {
  LogFixture f;
  f.log.fun_添加日志("读取存档");
  EXPECT_EQ(f.list().numItems(), 0) << "not bound yet";
  f.start();
  EXPECT_EQ(f.log._uiRiZhi, f.panel->f_ui_日志);
  EXPECT_TRUE(f.list().isVirtual());
  EXPECT_EQ(f.log._logList, (std::vector<std::string>{"读取存档", "修仙世界加载完毕"}));
  ASSERT_EQ(f.list().numItems(), 2);
  EXPECT_EQ(f.row(0), "读取存档");
  EXPECT_EQ(f.row(1), "修仙世界加载完毕");
}

TEST(日志, TheTwentySecondEntryStartsANewList) {
  LogFixture f;
  f.start();
  f.fill(20);  // with the start line: 21 entries
  ASSERT_EQ(f.log._logList.size(), 21u);
  EXPECT_EQ(f.list().numItems(), 21);
  EXPECT_NE(f.list().itemAt(20), nullptr) << "the newest entry is scrolled into view";
  EXPECT_EQ(f.list().itemAt(20)->text(), "第20条");

  // The list is full at 21 entries. The next one empties it and is then added, leaving a size of 1
  // and not 22.
  f.log.fun_添加日志("新的开始");
  EXPECT_EQ(f.log._logList, std::vector<std::string>{"新的开始"});
  ASSERT_EQ(f.list().numItems(), 1);
  EXPECT_EQ(f.row(0), "新的开始");
}

TEST(日志, AnEmptyTextChangesNothingEvenWhenTheLogIsFull) {
  LogFixture f;
  f.start();
  f.fill(20);
  // Any other text would restart the full list here, so this shows that the empty text is turned
  // away before the limit is looked at.
  f.log.fun_添加日志("");
  EXPECT_EQ(f.log._logList.size(), 21u) << "an empty text neither counts nor empties the log";
  EXPECT_EQ(f.list().numItems(), 21);
  EXPECT_EQ(f.log._logList.back(), "第20条");
}

TEST(日志, TheClearButtonEmptiesTheListAndLoggingGoesOnAfterwards) {
  LogFixture f;
  f.start();
  f.fill(3);
  ASSERT_TRUE(f.ui.root.click(*f.panel->f_ui_日志->f_btn_清空));
  EXPECT_TRUE(f.log._logList.empty());
  EXPECT_EQ(f.list().numItems(), 0);
  f.log.fun_添加日志("除妖成功！！！");
  ASSERT_EQ(f.list().numItems(), 1);
  EXPECT_EQ(f.row(0), "除妖成功！！！");
}

TEST(日志, TheRealGameShowsTheLoadedLineInTheMainPanel) {
  testing_support::GameHarness game;
  game.advance(0.1);
  // At least one, because the running game may log further lines of its own.
  EXPECT_GE(game.dump("ui_Game.f_ui_日志.f_list")["items"].size(), 1u);
  EXPECT_EQ(game.text("ui_Game.f_ui_日志.f_list.[修仙世界加载完毕]"), "修仙世界加载完毕");
  game.click("ui_Game.f_ui_日志.f_btn_清空");
  EXPECT_TRUE(game.dump("ui_Game.f_ui_日志.f_list")["items"].empty());
}

}  // namespace
