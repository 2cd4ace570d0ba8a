// Records a save may hold that the game never writes: too large for a double, out of every
// sensible range, or huge texts. The game starts, says once what it set aside, and runs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "items/洞府.h"
#include "platform/engine/DebugLog.h"
#include "platform/store/SqliteStore.h"
#include "progression/货币.h"
#include "support/GameHarness.h"

namespace {

// A save a past run left with these records.
std::function<void(store::SqliteStore&)> saveHolding(
    std::vector<std::pair<std::string, std::string>> records) {
  return [records](store::SqliteStore& save) {
    for (const auto& [key, json] : records)
      save.write(key, json);
  };
}

TEST(DamagedRecord, ANumberTooLargeForADoubleIsQuarantinedAndToldOnceAtStart) {
  testing_support::GameHarness game(
      1, "damaged", saveHolding({{"货币数据", R"({"能量数量":1e400,"灵石数量":5})"}}));
  game.advance(0.1);
  EXPECT_DOUBLE_EQ(progression::货币::GetInstance()._货币数据.灵石数量.Value(), 100)
      << "the currency starts again from its first-run record";
  const auto& kept = game.session().store().quarantined();
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(kept[0].key, "货币数据");
  EXPECT_EQ(kept[0].bytes, R"({"能量数量":1e400,"灵石数量":5})");
  EXPECT_NE(kept[0].reason.find("number overflow"), std::string::npos) << kept[0].reason;
  const auto boxes = game.messageBoxTexts();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_NE(boxes[0].find("记录「货币数据」无法读取"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(game.session().savePath().string()), std::string::npos) << boxes[0];

  game.restart();
  game.advance(0.1);
  EXPECT_TRUE(game.messageBoxTexts().empty()) << "told once, at the start that set it aside";
}

TEST(DamagedRecord, AHugeBadTokenIsQuotedShortInTheReasonAndTheLog) {
  const std::string token(700'000, 'z');
  testing_support::GameHarness game(1, "damaged",
                                    saveHolding({{"货币数据", R"({"能量数量":)" + token + "}"}}));
  const auto& kept = game.session().store().quarantined();
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_LT(kept[0].reason.size(), 400U) << "at most about 100 characters of the bad text";
  engine::log().warn("flush");  // warnings flush the log file
  std::ifstream log(game.dir() / "debug.log");
  int lines = 0, told = 0;
  for (std::string line; std::getline(log, line); ++lines) {
    EXPECT_LT(line.size(), 2100U);
    if (line.find("record 货币数据 could not be read") != std::string::npos) ++told;
  }
  EXPECT_GT(lines, 0);
  EXPECT_EQ(told, 1);
}

TEST(DamagedRecord, StoredNumbersOutOfRangeAreBroughtBackAtLoad) {
  testing_support::GameHarness game(
      1, "damaged",
      saveHolding({{"货币数据", R"({"能量数量":1e300,"灵石数量":null})"},
                   {"洞府数据", R"([{"物品数据":{"名称":"灵草"},"数量":2147483647},)"
                                R"({"物品数据":{"名称":"灵芝"},"数量":7}])"}}));
  const auto& currency = progression::货币::GetInstance()._货币数据;
  EXPECT_DOUBLE_EQ(currency.能量数量.Value(), 1e18);
  EXPECT_DOUBLE_EQ(currency.灵石数量.Value(), 0) << "a stored non-number counts as none";

  EXPECT_EQ(items::洞府::GetInstance().fun_获取数量("灵草"), items::洞府::kMostUnits)
      << "a count an addition can reach is kept";
  EXPECT_EQ(items::洞府::GetInstance().fun_获取数量("灵芝"), 7);
}

}  // namespace
