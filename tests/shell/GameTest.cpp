#include "shell/Game.h"

#include <gtest/gtest.h>

namespace {

TEST(Game, RealmTitleOfEveryKindOfLevel) {
  const struct {
    int level;
    const char* title;
  } cases[] = {{0, "练气一阶"},  {1, "练气一阶"},  {9, "练气九阶"},  {10, "筑基一阶"},
               {18, "筑基九阶"}, {50, "分神五阶"}, {99, "仙人九阶"}, {100, "仙人九阶"}};
  for (const auto& c : cases)
    EXPECT_EQ(shell::Game::fun_获取对应等级文本(c.level), c.title) << c.level;
}

}  // namespace
