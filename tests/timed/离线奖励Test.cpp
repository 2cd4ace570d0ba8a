#include "timed/离线奖励.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/engine/Runtime.h"
#include "platform/http/LocalTimeServer.h"
#include "platform/ui/Text.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "timed/本地时间.h"
#include "timed/窗口_离线奖励.h"
#include "ui/UIManager.h"

namespace {

using testing_http::LocalTimeServer;
using timed::本地时间;
using timed::离线奖励;
using timed::窗口_离线奖励;
using namespace std::chrono_literals;

// "Wed, 23 Dec 2026 08:00:00 GMT" moved on by that many seconds.
std::string httpDate(int secondsLater) {
  const int total = 8 * 3600 + secondsLater;
  return fmt::format("Wed, 23 Dec 2026 {:02}:{:02}:{:02} GMT", total / 3600, total % 3600 / 60,
                     total % 60);
}

// The real game, its time server a real local one.
class OfflineRewardTest : public ::testing::Test {
 protected:
  OfflineRewardTest() { game.advance(0.1); }

  void useServer(const std::string& url) {
    std::string error;
    ASSERT_TRUE(game.session().setSetting("timeServer=\"" + url + "\"", error)) << error;
  }
  // A new launch from the store; the offer, if one came, is left open.
  void relaunch() {
    game.restart();
    game.advance(0.1);
  }
  // Launches with the server at that time and closes any offer unpaid.
  void launchAt(int secondsLater) {
    server.answerDate(httpDate(secondsLater));
    relaunch();
    if (offerShown()) {
      game.click("窗口_离线奖励.f_frame.f_closeButton");
      game.advance(0.5);
    }
  }
  bool offerShown() {
    for (const auto& window : game.windows())
      if (window == "窗口_离线奖励") return true;
    return false;
  }
  std::string offerText() { return game.text("窗口_离线奖励.f_frame.f_text_获得奖励"); }
  double offered() { return ui::UIManager::Instance().GetWindow<窗口_离线奖励>()->linshiAll; }
  double stones() { return progression::货币::GetInstance()._货币数据.灵石数量.Value(); }
  // The device's time as the game sees it (headless: the manual clock's date).
  本地时间::DateTime deviceNow() { return 本地时间::fun_现在(); }
  // Stores a play time that many seconds before the device's time, as a run ending then would.
  void playedUntilSecondsAgo(int seconds) {
    离线奖励::GetInstance()._Data.离线时间 =
        本地时间::fun_文本(deviceNow() - std::chrono::seconds(seconds));
  }

  LocalTimeServer server;
  testing_support::GameHarness game{11, "offline"};
};

TEST_F(OfflineRewardTest, AFirstLaunchOffersNothingAndStoresTheLaunchTime) {
  EXPECT_FALSE(offerShown());
  const auto stored =
      本地时间::fun_解析(game.record("离线奖励数据")["离线时间"].get<std::string>());
  ASSERT_TRUE(stored);
  EXPECT_LE(std::chrono::abs(*stored - deviceNow()), 2s);
}

TEST_F(OfflineRewardTest, TenMinutesAwayByTheServersDatePaysOneHundredTwentyUnits) {
  useServer(server.url());
  launchAt(0);
  server.answerDate(httpDate(600));
  relaunch();
  ASSERT_TRUE(offerShown());
  const double amount = offered();
  EXPECT_EQ(offerText(), "离线时间：00:10:00,获得灵石: " + 窗口_离线奖励::fun_数量文本(amount));
  // 120 units of (1 + the sum of 20 whole prices) / 20: six times a whole number.
  EXPECT_GE(amount, 6);
  EXPECT_DOUBLE_EQ(std::fmod(amount, 6), 0) << amount;

  const double before = stones();
  game.click("窗口_离线奖励.f_frame.f_btn_领取");
  game.advance(0.5);
  EXPECT_DOUBLE_EQ(stones(), before + amount);
  EXPECT_FALSE(offerShown());
  EXPECT_EQ(server.requests(), 2) << "one fetch per launch";
}

TEST_F(OfflineRewardTest, ThirtySecondsAwayOrLessOffersNothing) {
  useServer(server.url());
  const struct {
    int away;
    bool offer;
  } cases[] = {{5, false}, {30, false}, {31, true}, {-31, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    launchAt(3600);
    server.answerDate(httpDate(3600 + c.away));
    relaunch();
    EXPECT_EQ(offerShown(), c.offer);
  }
}

TEST_F(OfflineRewardTest, ClosingTheOfferPaysNothingAndTheNextLaunchMeasuresFromThisOne) {
  useServer(server.url());
  launchAt(0);
  const double before = stones();
  launchAt(7200);  // two hours away, offer closed unpaid
  EXPECT_DOUBLE_EQ(stones(), before);
  server.answerDate(httpDate(7200 + 10));
  relaunch();
  EXPECT_FALSE(offerShown()) << "a closed offer is lost, not repeated";
}

TEST_F(OfflineRewardTest, ADayOrMoreAwayShowsTheDays) {
  useServer(server.url());
  launchAt(0);
  server.answer({"Sat, 26 Dec 2026 11:04:05 GMT"});  // 3 days 3:04:05 later
  relaunch();
  ASSERT_TRUE(offerShown());
  EXPECT_EQ(offerText().rfind("离线时间：3.03:04:05,获得灵石: ", 0), 0U) << offerText();
}

TEST_F(OfflineRewardTest, WithoutAUsableServerTheDeviceClockMeasures) {
  // The server, when it answers, says 2030: an offer of years would show it was used.
  const struct {
    const char* name;
    bool down;
    bool slow;
    std::vector<std::string> dates;
    int status;
  } cases[] = {
      {"down", true, false, {"Tue, 01 Jan 2030 00:00:00 GMT"}, 200},
      {"slower than the time-out", false, true, {"Tue, 01 Jan 2030 00:00:00 GMT"}, 200},
      {"error status", false, false, {"Tue, 01 Jan 2030 00:00:00 GMT"}, 500},
      {"no Date header", false, false, {}, 200},
      {"empty Date header", false, false, {""}, 200},
      {"malformed Date header", false, false, {"the day after tomorrow"}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useServer(c.down ? LocalTimeServer::downUrl() : server.url());
    server.answer(c.dates, c.status);
    if (c.slow) server.hold();
    playedUntilSecondsAgo(600);
    relaunch();
    server.release();
    ASSERT_TRUE(offerShown());
    EXPECT_EQ(offerText().rfind("离线时间：00:10:0", 0), 0U) << offerText();
    game.click("窗口_离线奖励.f_frame.f_closeButton");
    game.advance(0.5);
  }
}

TEST_F(OfflineRewardTest, ASilentTimeServerHoldsUpNeitherTheLaunchNorTheMainScreen) {
  useServer(server.url());
  std::string error;
  ASSERT_TRUE(game.session().setSetting("timeServerTimeoutMs=300", error)) << error;
  playedUntilSecondsAgo(600);
  game.focusLost();
  const auto storedBefore = game.record("离线奖励数据");
  server.hold();  // the server takes the request and never answers in time

  // A launch as the window runs it: frames follow one another, nobody waits for the network.
  auto& session = game.session();
  const auto launched = std::chrono::steady_clock::now();
  session.restart();
  const auto frame = [&session] {
    session.manualClock()->advance(1.0 / 30);
    session.runtime().frame();
  };
  frame();
  const auto firstFrame = std::chrono::steady_clock::now() - launched;
  RecordProperty("launchToFirstFrameMs",
                 std::to_string(std::chrono::duration<double, std::milli>(firstFrame).count()));
  EXPECT_TRUE(game.dump("ui_Game")["visible"].get<bool>()) << "the main screen is up";
  EXPECT_FALSE(离线奖励::GetInstance().fun_已取得时间()) << "the server has not answered yet";
  EXPECT_FALSE(offerShown());
  frame();
  EXPECT_EQ(game.record("离线奖励数据"), storedBefore)
      << "until the time arrives the record keeps the previous run's time";

  // The time-out arrives: the next frame measures by the device clock and offers.
  ASSERT_TRUE(session.runtime().waitForServices(5s));
  EXPECT_FALSE(offerShown()) << "answers are heard in a frame, not on their own thread";
  frame();
  ASSERT_TRUE(offerShown());
  EXPECT_EQ(offerText().rfind("离线时间：00:10:0", 0), 0U) << offerText();
  EXPECT_EQ(server.requests(), 1);
  server.release();
}

TEST_F(OfflineRewardTest, PlayingLongAndRelaunchingAtOnceIsNoTimeAway) {
  // No server: the device clock, which runs with play.
  useServer(LocalTimeServer::downUrl());
  relaunch();
  game.advance(20 * 60);
  relaunch();
  EXPECT_FALSE(offerShown()) << "the stored play time followed the 20 minutes of play";
  const auto stored =
      本地时间::fun_解析(game.record("离线奖励数据")["离线时间"].get<std::string>());
  ASSERT_TRUE(stored);
  EXPECT_LE(std::chrono::abs(*stored - deviceNow()), 2s);
}

TEST_F(OfflineRewardTest, AnUnreadableStoredTimeCountsAsNone) {
  useServer(server.url());
  for (const char* stored : {"", "not a time", "2026/02/30 10:00:00"}) {
    SCOPED_TRACE(stored);
    离线奖励::GetInstance()._Data.离线时间 = stored;
    server.answerDate(httpDate(0));
    relaunch();
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(game.record("离线奖励数据")["离线时间"],
              本地时间::fun_文本(离线奖励::GetInstance().dateNow))
        << "the launch time replaces it";
  }
}

TEST_F(OfflineRewardTest, ScreenshotOfTheOffer) {
  useServer(server.url());
  launchAt(0);
  server.answerDate(httpDate(3 * 3600 + 25 * 60 + 15));
  relaunch();
  game.advance(0.5);
  ASSERT_TRUE(offerShown());
  game.screenshot("offline-reward-window.png");
}

TEST(OfflineRewardTexts, SpanAndAmountTexts) {
  EXPECT_EQ(窗口_离线奖励::fun_时间文本(600s), "00:10:00");
  EXPECT_EQ(窗口_离线奖励::fun_时间文本(31s), "00:00:31");
  EXPECT_EQ(窗口_离线奖励::fun_时间文本(2 * 86400s + 3h + 4min + 5s), "2.03:04:05");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(1234), "1234");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(1234.5), "1234.5");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(0.05), "0.05");
}

TEST(OfflineRewardTexts, TheStoredTextReadsBackToTheSameSecond) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto text = 本地时间::fun_文本(now);
  EXPECT_EQ(本地时间::fun_解析(text), now) << text;
  EXPECT_EQ(本地时间::fun_解析(text + " "), std::nullopt);
}

}  // namespace
