#include "timed/离线奖励.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/engine/Runtime.h"
#include "platform/http/LocalTimeServer.h"
#include "platform/ui/Text.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "support/DebugLogCapture.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "timed/本地时间.h"
#include "timed/窗口_离线奖励.h"
#include "ui/UIManager.h"

namespace {

using testing_http::LocalTimeServer;
using timed::本地时间;
using timed::离线奖励;
using timed::窗口_离线奖励;
using namespace std::chrono_literals;

// 08:00:00 GMT two days after the device's date, moved on by that many seconds: later than
// any time the device clock has stored, so the server's times are never a clock set back.
std::string httpDate(int secondsLater) {
  using namespace std::chrono;
  const auto start = floor<days>(system_clock::now()) + days{2} + hours{8};
  const std::time_t at = system_clock::to_time_t(start + seconds{secondsLater});
  std::tm utc{};
  gmtime_r(&at, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// The form the game stored the play time in before it wrote its zone: local time, no zone.
std::string oldLocalText(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

// Sets the process's time zone (POSIX form, so no zone database is needed) for a scope.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) previous_ = was;
    use(zone);
  }
  ~TimeZone() { previous_ ? use(previous_->c_str()) : (::unsetenv("TZ"), ::tzset()); }
  static void use(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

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
  double offered() { return gameui::UIManager::Instance().GetWindow<窗口_离线奖励>()->linshiAll; }
  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  // The device's time as the game sees it (headless: the manual clock's date).
  本地时间::DateTime deviceNow() { return 本地时间::fun_现在(); }
  // Stores a play time that many seconds before the device's time, as a run ending then would
  // (the latest time measured is that one too).
  void playedUntilSecondsAgo(int seconds) {
    testing_support::editRecord(离线奖励::GetInstance(), [&](auto& record) {
      record.离线时间 = 本地时间::fun_文本(deviceNow() - std::chrono::seconds(seconds));
      record.已付至 = record.离线时间;
    });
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

// Loading is reading: only the launch asks the server, and the play clock keeps running.
// The payout is the system's: an accepted offer pays and counts with no window open.
TEST_F(OfflineRewardTest, TheSystemPaysAnAcceptedOfferWithoutTheWindow) {
  ASSERT_FALSE(offerShown()) << "a first launch";
  auto& statistics = progression::统计::GetInstance();
  const double stones0 = stones();
  const double away0 = statistics.fun_获取(progression::统计类型::离线时间);
  离线奖励::GetInstance().fun_领取奖励(1234.5, std::chrono::minutes(10));
  EXPECT_DOUBLE_EQ(stones(), stones0 + 1234.5);
  EXPECT_DOUBLE_EQ(statistics.fun_获取(progression::统计类型::离线时间), away0 + 600);
  EXPECT_FALSE(offerShown());
}

TEST_F(OfflineRewardTest, LoadingTheRecordAgainAsksTheServerNothing) {
  useServer(server.url());
  launchAt(0);
  ASSERT_EQ(server.requests(), 1);
  离线奖励::GetInstance().loadRecord();
  game.advance(0.5);
  EXPECT_EQ(server.requests(), 1);
  EXPECT_TRUE(离线奖励::GetInstance().fun_已取得时间());
}

TEST_F(OfflineRewardTest, ThirtySecondsAwayOrLessOffersNothing) {
  useServer(server.url());
  const struct {
    int away;
    bool offer;
  } cases[] = {{5, false}, {30, false}, {31, true}, {-31, false}};  // a clock set back pays nothing
  int at = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    launchAt(at += 3600);  // each case from a later hour: nothing before it is measured yet
    server.answerDate(httpDate(at + c.away));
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

TEST_F(OfflineRewardTest, TapsDuringTheCloseAnimationPayTheOfferOnce) {
  const struct {
    const char* name;
    std::vector<double> gaps;  // seconds between one tap on 领取 and the next
  } cases[] = {{"a double click", {0}}, {"three taps within the close animation", {0.05, 0.05}}};
  useServer(server.url());
  int minutes = 0;
  launchAt(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    minutes += 20;
    server.answerDate(httpDate(minutes * 60));
    relaunch();
    ASSERT_TRUE(offerShown());
    const double before = stones();
    const double amount = offered();
    game.click("窗口_离线奖励.f_frame.f_btn_领取");
    for (const double gap : c.gaps) {
      game.advance(gap);
      game.session().root().click(
          *gameui::UIManager::Instance().GetWindow<窗口_离线奖励>()->_uilixian->f_btn_领取);
    }
    game.advance(0.5);
    EXPECT_DOUBLE_EQ(stones(), before + amount);
    EXPECT_FALSE(offerShown());
  }
}

TEST_F(OfflineRewardTest, MovingTheClockForwardAndBackPaysEveryRealAbsenceOnceAndNoMore) {
  useServer(server.url());
  const struct {
    const char* step;
    int at;     // the server's time at the launch, seconds after the start
    int offer;  // seconds offered, 0 for no offer
  } launches[] = {
      {"the clock a day ahead", 86'400, 86'400},
      {"the clock put right", 60, 0},
      {"a day ahead again", 86'400 + 20, 0},
      {"right again", 120, 0},
      {"a real absence after the day already paid", 86'400 + 620, 600},
  };
  launchAt(0);
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.step);
    server.answerDate(httpDate(launch.at));
    relaunch();
    ASSERT_EQ(offerShown(), launch.offer > 0);
    if (!offerShown()) continue;
    EXPECT_EQ(
        offerText().rfind(
            "离线时间：" + 窗口_离线奖励::fun_时间文本(std::chrono::seconds(launch.offer)), 0),
        0U)
        << offerText();
    game.click("窗口_离线奖励.f_frame.f_btn_领取");
    game.advance(0.5);
  }
}

TEST_F(OfflineRewardTest, AChangeOfTimeZoneAloneIsNoTimeAway) {
  useServer(server.url());
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"CST-8", "UTC0"}, {"UTC0", "CST-8"}};
  int at = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    TimeZone zone(c.from);
    launchAt(at += 3600);
    TimeZone::use(c.to);
    server.answerDate(httpDate(at + 10));
    relaunch();
    EXPECT_FALSE(offerShown()) << offerText();
  }
}

TEST_F(OfflineRewardTest, ThePlayTimeInTheOldLocalFormStillMeasures) {
  useServer(LocalTimeServer::downUrl());
  testing_support::editRecord(离线奖励::GetInstance(), [&](auto& record) {
    record.离线时间 = oldLocalText(deviceNow() - std::chrono::seconds(600));
    record.已付至.clear();  // not kept then
  });
  relaunch();
  ASSERT_TRUE(offerShown());
  EXPECT_EQ(offerText().rfind("离线时间：00:10:0", 0), 0U) << offerText();
}

TEST_F(OfflineRewardTest, ADateTheArithmeticCannotHoldOffersNothingAndSaysSo) {
  useServer(server.url());
  int at = 0;
  for (const char* date : {"Fri, 31 Dec 9999 23:59:59 GMT", "Thu, 01 Jan 1970 00:00:00 GMT"}) {
    SCOPED_TRACE(date);
    combat_testing::DebugLogCapture log;
    launchAt(at += 3600);
    const double before = stones();
    server.answer({date});
    relaunch();
    EXPECT_FALSE(offerShown()) << offerText();
    EXPECT_DOUBLE_EQ(stones(), before);
    EXPECT_EQ(log.levelsOf("outside the years"), std::vector<std::string>{"warning"});
    // The next launch with a sound date measures from the last sound play time.
    server.answerDate(httpDate(at + 600));
    relaunch();
    EXPECT_TRUE(offerShown());
    if (offerShown()) game.click("窗口_离线奖励.f_frame.f_closeButton");
    game.advance(0.5);
  }
}

TEST_F(OfflineRewardTest, ADayOrMoreAwayShowsTheDays) {
  useServer(server.url());
  launchAt(0);
  server.answerDate(httpDate(3 * 86400 + 3 * 3600 + 4 * 60 + 5));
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
    testing_support::editRecord(离线奖励::GetInstance(),
                                [&](auto& record) { record.离线时间 = stored; });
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
  // A plain number, and without float noise.
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(1234), "1234");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(1034640), "1034640");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(811.30000000000007), "811.3");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(0.05), "0.05");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(966.0000000000001), "966");
  EXPECT_EQ(窗口_离线奖励::fun_数量文本(48.300000000000004), "48.3");
}

TEST(OfflineRewardTexts, TheStoredTextReadsBackToTheSameSecond) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto text = 本地时间::fun_文本(now);
  EXPECT_EQ(本地时间::fun_解析(text), now) << text;
  EXPECT_EQ(本地时间::fun_解析(text + " "), std::nullopt);
}

}  // namespace
