// The glue between the quotas and the ad network: reports, reloads, failure counts and
// the hand-over from the network's thread to the main thread's frames.
#include "ads/AdNetworkScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/AdsFixture.h"

namespace {

using ads::广告类型;
using ads_testing::AdsFixture;

class AdNetworkScriptTest : public AdsFixture {};

TEST_F(AdNetworkScriptTest, AtStartTheGlueLogsAndLoadsOneVideo) {
  EXPECT_EQ(logCount("广告加载!"), 1);
  EXPECT_FALSE(glue().loading());
  EXPECT_TRUE(network().isReady(ads::AdNetworkScript::REWARD_VIDEO_AD_PLACEMENT_ID));
  EXPECT_EQ(glue().加载失败次数(), 0);
}

TEST_F(AdNetworkScriptTest, AVideoThatEndsRewardsAndClosesCountsOnceAndLoadsTheNext) {
  Outcome outcome;
  request(广告类型::灵石, outcome);
  ASSERT_NE(overlay(), nullptr);
  game_.advance(2.05);
  settle();
  EXPECT_EQ(outcome.successes, 1) << "ended and rewarded are one view";
  EXPECT_EQ(quota(广告类型::灵石).今日次数, 1);
  EXPECT_TRUE(glue().激励已下发());

  tapOverlay("关闭");
  settle();
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.failures, 0) << "a close after the reward is no failure";
  EXPECT_EQ(logCount("加载广告中!多点几次就有了"), 0);
  EXPECT_TRUE(network().isReady(ads::AdNetworkScript::REWARD_VIDEO_AD_PLACEMENT_ID))
      << "the close loads the next video";
}

TEST_F(AdNetworkScriptTest, TheOutcomeReachesTheCallerInTheNextFrameOnTheMainThread) {
  std::thread::id ranOn;
  int ran = 0;
  ads().fun_观看广告(广告类型::套装, [&] {
    ++ran;
    ranOn = std::this_thread::get_id();
  });
  // Up to the frame in which the countdown runs out; its timers run after the updates.
  game_.advance(1.99);
  ASSERT_NE(overlay(), nullptr);
  for (int frame = 0; frame < 10 && overlay()->secondsLeft() > 0; ++frame)
    game_.advance(1.0 / 30);
  ASSERT_TRUE(overlay()->ended());
  ASSERT_TRUE(network().waitUntilAnswered(std::chrono::seconds(5)));
  EXPECT_EQ(ads().广告状态().状态, 0) << "the network's answer waits for the next frame";
  EXPECT_EQ(ran, 0);

  game_.advance(1.0 / 30);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(ads().广告状态().状态, 0);
}

TEST_F(AdNetworkScriptTest, ARequestWithNoVideoReadyFailsAtOnceAndStartsALoad) {
  // A video plays once: after this one nothing is ready until the close reloads.
  Outcome first;
  request(广告类型::灵石, first);
  ASSERT_NE(overlay(), nullptr);
  Outcome second;
  ads::广告::GetInstance().fun_观看广告(
      广告类型::vip, [&] { ++second.successes; }, [&] { ++second.failures; });
  EXPECT_EQ(ads().广告状态().状态, 1) << "reported before the request returns";
  settle();
  EXPECT_EQ(second.failures, 1);
  // Only that request can have asked for the video now waiting: the first is still on screen.
  EXPECT_NE(overlay(), nullptr);
  EXPECT_TRUE(network().isReady(ads::AdNetworkScript::REWARD_VIDEO_AD_PLACEMENT_ID));
  EXPECT_EQ(logCount("加载广告中!多点几次就有了"), 1);
}

TEST_F(AdNetworkScriptTest, AFailureReportWithNothingPendingStillLogs) {
  ads().fun_播放失败();
  game_.advance(1.0 / 30);
  EXPECT_EQ(logCount("加载广告中!多点几次就有了"), 1);
}

// ---- a network without videos ----

class EmptyNetworkTest : public AdsFixture {
 protected:
  // A failed load is reloaded when its answer is heard, one frame later.
  EmptyNetworkTest() : AdsFixture({"ads.fill=false"}) { game_.advance(4.0 / 30); }
};

TEST_F(EmptyNetworkTest, ThreeFailedLoadsReloadByThemselvesTheFourthDoesNot) {
  EXPECT_EQ(glue().加载失败次数(), 4);
  EXPECT_FALSE(glue().loading());
  EXPECT_EQ(logCount("广告商没广告,重新加载"), 3);
  // Every failed load is reported: four failures with nobody waiting.
  EXPECT_GE(logCount("加载广告中!多点几次就有了"), 1);
}

TEST_F(EmptyNetworkTest, SixFailuresLogTheOneMinuteNoticeAndClearTheCountAMinuteLater) {
  Outcome outcome;
  for (int attempt = 0; attempt < 2; ++attempt) {
    request(广告类型::灵石, outcome);  // each starts a load, which fails
    settle();
  }
  EXPECT_EQ(outcome.failures, 2);
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_GE(glue().加载失败次数(), 6);
  EXPECT_EQ(logCount("加载广告失败多次 ，1分钟后重试!"), 1);
  EXPECT_TRUE(ads().fun_暂停中());

  game_.advance(59);
  EXPECT_TRUE(ads().fun_暂停中()) << "one notice a minute";
  EXPECT_GE(glue().加载失败次数(), 6);
  game_.advance(1.5);
  EXPECT_EQ(glue().加载失败次数(), 0);
  EXPECT_FALSE(ads().fun_暂停中());
}

}  // namespace
