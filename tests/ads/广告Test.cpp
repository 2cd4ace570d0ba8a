// The daily quotas of rewarded videos: counting, refusing, the reset countdown, the
// time away and the saved record.
#include "ads/广告.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/本地时钟.h"
#include "framework/SaveStore.h"

namespace {

using ads::广告类型;
using ads::本地时钟;
using ads_testing::AdsFixture;

class 广告Test : public AdsFixture {};

TEST_F(广告Test, TenViewsUseUpAPurposeAndTheEleventhIsRefusedWithoutAVideo) {
  Outcome outcome;
  // Each round also closes its video, and that close loads the next one; without it the second
  // request would find nothing ready and fail.
  for (int view = 0; view < 10; ++view) {
    request(广告类型::灵石, outcome);
    watchToTheEnd();
  }
  ASSERT_EQ(outcome.successes, 10);
  EXPECT_EQ(quota(广告类型::灵石).今日次数, 10);
  EXPECT_EQ(quota(广告类型::灵石).总次数, 10);

  request(广告类型::灵石, outcome);
  settle();
  EXPECT_EQ(overlay(), nullptr) << "the network is not asked";
  EXPECT_EQ(outcome.successes, 10);
  EXPECT_EQ(outcome.failures, 0) << "a refusal runs neither action";
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"今日观看次数已达上限!，43200秒后可刷新"});
  // The refusal itself starts the countdown: 12 hours, 12 * 3600 = 43200 seconds.
  EXPECT_EQ(quota(广告类型::灵石).当前时间, 43200);

  // Other purposes keep their own quota.
  Outcome vip;
  request(广告类型::vip, vip);
  EXPECT_NE(overlay(), nullptr);
  watchToTheEnd();
  EXPECT_EQ(vip.successes, 1);
}

TEST_F(广告Test, ALaterRefusalShowsTheRunningCountdownAndDoesNotRestartIt) {
  setQuota(广告类型::套装, [](ads::Data_广告数据& entry) { entry.今日次数 = 10; });
  Outcome outcome;
  request(广告类型::套装, outcome);
  game_.advance(5.02);
  request(广告类型::套装, outcome);
  const auto boxes = messageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "今日观看次数已达上限!，43195秒后可刷新");
}

TEST_F(广告Test, TheCountdownRunningOutOpensThePurposeAgain) {
  setQuota(广告类型::灵石, [](ads::Data_广告数据& entry) {
    entry.今日次数 = 10;
    entry.当前时间 = 3;
  });
  const ads::Data_广告数据& record = quota(广告类型::灵石);
  game_.advance(2.02);
  EXPECT_EQ(record.当前时间, 1);
  EXPECT_EQ(record.今日次数, 10);
  game_.advance(1.0);
  EXPECT_EQ(record.当前时间, 0);
  EXPECT_EQ(record.今日次数, 0);

  Outcome outcome;
  request(广告类型::灵石, outcome);
  watchToTheEnd();
  EXPECT_EQ(outcome.successes, 1);
}

TEST_F(广告Test, TheAllTimeCountStopsAt500) {
  setQuota(广告类型::灵石, [](ads::Data_广告数据& entry) { entry.总次数 = 499; });
  Outcome outcome;
  for (int view = 0; view < 2; ++view) {
    request(广告类型::灵石, outcome);
    watchToTheEnd();
  }
  EXPECT_EQ(quota(广告类型::灵石).总次数, 500);
  EXPECT_EQ(quota(广告类型::灵石).今日次数, 2);
}

TEST_F(广告Test, ANewRequestReplacesTheActionsOfAnUnfinishedOne) {
  Outcome first;
  Outcome second;
  request(广告类型::灵石, first);
  game_.advance(1);
  request(广告类型::灵石, second);  // nothing is ready while the first plays: fails at once
  settle();
  EXPECT_EQ(second.failures, 1);
  // Takes the first video past its two seconds. Its reward is then reported, but the actions it
  // belonged to were replaced by the second request.
  game_.advance(1.1);
  settle();
  EXPECT_EQ(first.successes + first.failures, 0) << "the first caller is never told";
}

// ---- the failure paths ----

struct FailureCase {
  // Becomes the end of the generated test's name, so it may hold no spaces or punctuation.
  const char* name;
  std::vector<std::string> settings;
  bool closeEarly;  // the player taps the close button halfway
};

class 广告FailureTest : public AdsFixture, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // GetParam() can be used this early because gtest sets the parameter before it constructs the
  // fixture.
  广告FailureTest() : AdsFixture(GetParam().settings) {}
};

TEST_P(广告FailureTest, RunsTheFailureActionAndLogsAndCountsNothing) {
  Outcome outcome;
  request(广告类型::套装, outcome);
  if (GetParam().closeEarly) {
    game_.advance(1);
    tapOverlay("关闭");
  }
  // Longer than a whole video, so one wait serves every case: those that fail at once and those
  // that fail during playback.
  game_.advance(2.1);
  settle();
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(quota(广告类型::套装).今日次数, 0);
  // At least one, not exactly one: a failed load is reported even when nobody waits for it, so
  // some cases log the line more often.
  EXPECT_GE(logCount("加载广告中!多点几次就有了"), 1);
  EXPECT_EQ(overlay(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, 广告FailureTest,
    ::testing::Values(FailureCase{"NoFill", {"ads.fill=false"}, false},
                      FailureCase{"LoadError", {"ads.failure=load"}, false},
                      FailureCase{"PlaybackFails", {"ads.failure=playback"}, false},
                      FailureCase{"ViewerWalksAway", {"ads.failure=close"}, false},
                      FailureCase{"ClosedEarly", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the record ----

TEST_F(广告Test, AFreshGameHasOneRecordPerPurposeAndSavesThemAll) {
  game_.focusLost();
  const auto stored = game_.record("广告数据");
  ASSERT_EQ(stored.size(), 4U);
  // Read after the save and still equal to the stamp, since the test advances no frame in between.
  const std::int64_t now = 本地时钟::fun_现在();
  for (const char* purpose : {"灵石", "vip", "套装", "历练领取"}) {
    const auto& record = stored.at(purpose);
    EXPECT_EQ(record.at("类型"), purpose);
    EXPECT_EQ(record.at("冷却总时间"), 100);
    EXPECT_EQ(record.at("今日次数"), 0);
    EXPECT_EQ(record.at("存储时间戳").get<std::int64_t>(), now) << "stamped by the game's clock";
  }
}

TEST_F(广告Test, TheTimeAwayIsMeasuredOnTheGamesClock) {
  setQuota(广告类型::灵石, [](ads::Data_广告数据& entry) {
    entry.今日次数 = 10;
    entry.当前时间 = 43200;
  });
  game_.focusLost();  // stamped now
  // Five hours pass on the game's clock while nothing runs, as with the game closed.
  game_.session().manualClock()->advance(5 * 3600);
  ads().loadRecord();
  EXPECT_EQ(quota(广告类型::灵石).当前时间, 43200 - 5 * 3600);
  EXPECT_EQ(quota(广告类型::灵石).今日次数, 10);
}

TEST_F(广告Test, ViewsAndTheCountdownSurviveARestart) {
  Outcome outcome;
  request(广告类型::vip, outcome);
  watchToTheEnd();
  setQuota(广告类型::灵石, [](ads::Data_广告数据& entry) {
    entry.今日次数 = 10;
    entry.当前时间 = 40000;
  });
  game_.restart();
  game_.advance(0.1);
  EXPECT_EQ(quota(广告类型::vip).今日次数, 1);
  EXPECT_EQ(quota(广告类型::vip).总次数, 1);
  EXPECT_EQ(quota(广告类型::灵石).今日次数, 10);
  EXPECT_NEAR(quota(广告类型::灵石).当前时间, 40000, 2);
}

struct AwayCase {
  const char* name;
  double secondsAway;  // negative: the clock was set back
  int countdownLeft;
  int todayLeft;
};

class 广告AwayTest : public AdsFixture, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(广告AwayTest, TheTimeAwayShortensTheCountdown) {
  const AwayCase& c = GetParam();
  std::map<广告类型, ads::Data_广告数据> stored;
  auto& record = stored[广告类型::灵石];
  record.类型 = 广告类型::灵石;
  record.今日次数 = 10;
  record.当前时间 = 43200;
  record.存储时间戳 =
      本地时钟::fun_现在() - static_cast<std::int64_t>(c.secondsAway * 本地时钟::k每秒刻度);
  framework::SaveStore::save("广告数据", stored);

  ads().loadRecord();
  EXPECT_NEAR(quota(广告类型::灵石).当前时间, c.countdownLeft, 2);
  EXPECT_EQ(quota(广告类型::灵石).今日次数, c.todayLeft);
  EXPECT_EQ(ads().广告数据().size(), 4U) << "purposes missing from the record are added";
  EXPECT_EQ(quota(广告类型::套装).类型, 广告类型::套装);
}

// From 43200 seconds, five hours leave 25200, which is 7 * 3600. Thirteen hours are 46800, more
// than the whole countdown, so it stops at 0 and today's count is cleared. A clock set back by 100
// seconds lengthens it to 43300.
INSTANTIATE_TEST_SUITE_P(Away, 广告AwayTest,
                         ::testing::Values(AwayCase{"FiveHours", 5 * 3600.0, 7 * 3600, 10},
                                           AwayCase{"MoreThanTwelveHours", 13 * 3600.0, 0, 0},
                                           AwayCase{"ClockSetBack", -100.0, 43300, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
