// Records a save may hold that the game never writes: too large for a double, out of every
// sensible range, or huge texts. The game starts, says once what it set aside, and runs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ads/广告.h"
#include "items/洞府.h"
#include "platform/engine/DebugLog.h"
#include "platform/store/SqliteStore.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "timed/历练.h"
#include "timed/离线奖励.h"
#include "timed/聚灵阵.h"

namespace {

// A save a past run left with these records.
std::function<void(store::SqliteStore&)> saveHolding(
    std::vector<std::pair<std::string, std::string>> records) {
  // The records are captured by value because the returned function outlives this call's
  // parameter.
  return [records](store::SqliteStore& save) {
    for (const auto& [key, json] : records)
      save.write(key, json);
  };
}

// An item as a stock record carries it: every field the game writes.
std::string itemRecord(const std::string& name) {
  return R"({"名称":")" + name + R"(","类型":"材料","图标":")" + name +
         R"(","描述":"","出售价格":1,"购买价格":2})";
}

TEST(DamagedRecord, ANumberTooLargeForADoubleIsQuarantinedAndToldOnceAtStart) {
  testing_support::GameHarness game(
      1, "damaged", saveHolding({{"货币数据", R"({"能量数量":1e400,"灵石数量":5})"}}));
  game.advance(0.1);
  EXPECT_DOUBLE_EQ(progression::货币::GetInstance().货币数据().灵石数量.Value(), 100)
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
  // A run of 700,000 letters is no JSON value, so the parser stops inside it, and an error that
  // quoted it whole would be just as long.
  const std::string token(700'000, 'z');
  testing_support::GameHarness game(1, "damaged",
                                    saveHolding({{"货币数据", R"({"能量数量":)" + token + "}"}}));
  const auto& kept = game.session().store().quarantined();
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_LT(kept[0].reason.size(), 400U) << "at most about 100 characters of the bad text";
  engine::log().warn("flush");  // warnings flush the log file
  std::ifstream log(game.dir() / "debug.log");
  int lines = 0, told = 0;
  // Every line is measured, not just the one about the record, so the token cannot slip into the
  // log through another message.
  for (std::string line; std::getline(log, line); ++lines) {
    EXPECT_LT(line.size(), 2100U);
    if (line.find("record 货币数据 could not be read") != std::string::npos) ++told;
  }
  // An empty or missing log would pass the length check without testing anything.
  EXPECT_GT(lines, 0);
  EXPECT_EQ(told, 1);
}

TEST(DamagedRecord, ARecordLackingARequiredFieldIsQuarantinedWithItsText) {
  const struct {
    const char* name;
    std::string stored;
    const char* reason;  // empty: the record loads
    double energy, stones;
  } cases[] = {
      {"a renamed field", R"({"能量数量x":10974,"灵石数量":802})",
       "能量数量: required field missing", 10, 100},
      {"a bit flipped in a key",
       "{\"\xE8\x83\xBD\xE9\x87\x8F\xE6\x95\xB0\xE9\x87\x8E\":10974,"
       "\"灵石数量\":802}",
       "能量数量: required field missing", 10, 100},
      {"nothing at all", "{}", "能量数量: required field missing", 10, 100},
      {"every field the game reads", R"({"能量数量":10974,"灵石数量":802})", "", 10974, 802},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameHarness game(1, "missing", saveHolding({{"货币数据", c.stored}}));
    const auto& currency = progression::货币::GetInstance().货币数据();
    EXPECT_DOUBLE_EQ(currency.能量数量.Value(), c.energy);
    EXPECT_DOUBLE_EQ(currency.灵石数量.Value(), c.stones);
    const auto& kept = game.session().store().quarantined();
    if (std::string(c.reason).empty()) {
      EXPECT_TRUE(kept.empty());
      continue;
    }
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].bytes, c.stored) << "the text is kept as it was";
    EXPECT_NE(kept[0].reason.find(c.reason), std::string::npos) << kept[0].reason;
  }
}

TEST(DamagedRecord, AMissingOptionalFieldTakesItsFirstRunValue) {
  testing_support::GameHarness game(
      1, "optional", saveHolding({{"离线奖励数据", R"({"离线时间":"2026-12-30 10:00:00"})"}}));
  EXPECT_TRUE(game.session().store().quarantined().empty());
  EXPECT_EQ(timed::离线奖励::GetInstance().数据().离线时间, "2026-12-30 10:00:00");
}

TEST(DamagedRecord, CountsTheGameNeverWritesLoadWithinTheirRules) {
  const auto adsHolding = [](int today, int total) {
    ads::Data_广告数据 record;
    record.今日次数 = today;
    record.总次数 = total;
    return framework::encodeJsonText(
        std::map<ads::广告类型, ads::Data_广告数据>{{ads::广告类型::灵石, record}});
  };
  const auto arrayHolding = [](int workers) {
    timed::Data_聚灵阵存储数据 record;
    record.总工人数 = workers;
    return framework::encodeJsonText(record);
  };
  const struct {
    const char* name;
    std::string key, stored;
    std::function<int()> loaded;
    int expected;
  } cases[] = {
      {"ads watched today below 0", "广告数据", adsHolding(-1000, 3),
       [] { return ads::广告::GetInstance().广告数据().at(ads::广告类型::灵石).今日次数; }, 0},
      {"ads watched today past the daily limit", "广告数据", adsHolding(999, 3),
       [] { return ads::广告::GetInstance().广告数据().at(ads::广告类型::灵石).今日次数; },
       ads::广告::k每日次数},
      {"ads watched in all past their limit", "广告数据", adsHolding(2, 1'000'000),
       [] { return ads::广告::GetInstance().广告数据().at(ads::广告类型::灵石).总次数; },
       ads::广告::k总次数上限},
      {"workers below 0", "聚灵阵数据", arrayHolding(-3),
       [] { return timed::聚灵阵::GetInstance().数据().总工人数; }, 0},
      {"more workers than any balance could have paid for", "聚灵阵数据",
       arrayHolding(2'000'000'000), [] { return timed::聚灵阵::GetInstance().数据().总工人数; },
       timed::聚灵阵::k最多工人数},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameHarness game(1, "counts", saveHolding({{c.key, c.stored}}));
    EXPECT_TRUE(game.session().store().quarantined().empty());
    EXPECT_EQ(c.loaded(), c.expected);
  }
}

TEST(DamagedRecord, ARenamedExpeditionRowIsMergedWithItsPlaceByID) {
  timed::Data_历练存储数据 row{.历练 =
                                   timed::历练::fun_创建历练数据(timed::历练任务大全::迷失之都)};
  timed::Data_历练存储数据 renamed = row;
  renamed.历练.名称 = "迷失之都x";
  renamed.任务总时间 = row.历练.任务总时间;
  testing_support::GameHarness game(
      1, "expeditions",
      saveHolding({{"历练数据", framework::encodeJsonText(std::vector{renamed, row})}}));
  game.advance(0.1);
  const auto& rows = timed::历练::GetInstance().数据();
  EXPECT_EQ(rows.size(), framework::enumValues<timed::历练任务大全>().size());
  int ofThatPlace = 0;
  for (const auto& stored : rows) {
    if (stored.历练.ID == row.历练.ID) {
      ++ofThatPlace;
      EXPECT_EQ(stored.历练.名称, "迷失之都") << "the name comes from the place";
      EXPECT_EQ(stored.任务总时间, row.历练.任务总时间) << "the first row's run goes on";
    }
  }
  EXPECT_EQ(ofThatPlace, 1);
}

TEST(DamagedRecord, StoredNumbersOutOfRangeAreBroughtBackAtLoad) {
  testing_support::GameHarness game(
      1, "damaged",
      saveHolding(
          {{"货币数据", R"({"能量数量":1e300,"灵石数量":null})"},
           {"洞府数据", R"([{"物品数据":)" + itemRecord("灵草") + R"(,"数量":2147483647},)" +
                            R"({"物品数据":)" + itemRecord("灵芝") + R"(,"数量":7}])"}}));
  const auto& currency = progression::货币::GetInstance().货币数据();
  EXPECT_DOUBLE_EQ(currency.能量数量.Value(), 1e18);
  EXPECT_DOUBLE_EQ(currency.灵石数量.Value(), 0) << "a stored non-number counts as none";

  EXPECT_EQ(items::洞府::GetInstance().fun_获取数量("灵草"), items::洞府::kMostUnits)
      << "a count an addition can reach is kept";
  EXPECT_EQ(items::洞府::GetInstance().fun_获取数量("灵芝"), 7);
}

}  // namespace
