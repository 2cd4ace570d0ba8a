// The local ad network: loads answered by the settings, the video overlay on the game
// clock, and every event answered on the network's own thread and heard at poll().
#include "platform/ads/RewardedVideoNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/engine/Settings.h"
#include "platform/ui/ManualUi.h"

namespace {

using adnet::RewardedVideoNetwork;
using adnet::RewardedVideoOverlay;
namespace error_code = adnet::error_code;

constexpr const char* kPlacement = "rv3n8c5h1j6p0d";

// What the listener heard, and whether any of it came off the main thread.
class Recorder {
 public:
  // The callbacks capture this, so the recorder must outlive whatever holds the listener. Failure
  // codes go into the event text; placements and messages are dropped.
  adnet::RewardedVideoListener listener() {
    adnet::RewardedVideoListener l;
    l.loaded = [this](const std::string&) { note("loaded"); };
    l.loadFailed = [this](const std::string&, int code, const std::string&) {
      note("loadFailed " + std::to_string(code));
    };
    l.videoStarted = [this](const std::string&) { note("started"); };
    l.videoEnded = [this](const std::string&) { note("ended"); };
    l.playbackFailed = [this](const std::string&, int code, const std::string&) {
      note("playbackFailed " + std::to_string(code));
    };
    l.clicked = [this](const std::string&) { note("clicked"); };
    l.rewarded = [this](const std::string&) { note("rewarded"); };
    l.closed = [this](const std::string&) { note("closed"); };
    return l;
  }
  // Empties the list under the lock, so each call returns just what was heard since the one
  // before.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }
  bool heardOffMainThread() {
    std::lock_guard lock(mutex_);
    return offMain_;
  }

 private:
  // Runs on whichever thread calls the listener, hence the lock around both the thread check and
  // the list.
  void note(std::string event) {
    std::lock_guard lock(mutex_);
    if (std::this_thread::get_id() != main_) offMain_ = true;
    events_.push_back(std::move(event));
  }

  std::mutex mutex_;
  std::vector<std::string> events_;
  // The thread that builds the recorder counts as the main one; as a fixture member it is built on
  // the test's thread.
  std::thread::id main_ = std::this_thread::get_id();
  bool offMain_ = false;
};

class RewardedVideoNetworkTest : public ::testing::Test {
 protected:
  // Four seconds give the showing tests their marks: halfway at 2, the end at 4.
  RewardedVideoNetworkTest() { settings_.set("ads.videoSeconds", 4); }

  // Made on first use, so a test can change the settings first.
  RewardedVideoNetwork& network(bool initialise = true) {
    // The flag counts only in the call that creates the network. Later calls, such as those in
    // events(), get the same network whatever they pass. The listener is in place before a test
    // can load anything.
    if (!network_) {
      network_ = std::make_unique<RewardedVideoNetwork>(&settings_);
      if (initialise) network_->initialize("xt7k2m9q4w8e1a", "0123456789abcdef0123456789abcdef");
      network_->setListener(recorder_.listener());
    }
    return *network_;
  }
  // What the listener hears once the network has answered and been polled, until the
  // answers stop (a handler may ask again).
  std::vector<std::string> events() {
    std::vector<std::string> heard;
    // Each round waits for pending answers, delivers them and collects them; the first round that
    // hears nothing ends the loop. The cap of ten keeps a handler that asks again every time from
    // looping forever.
    for (int round = 0; round < 10; ++round) {
      EXPECT_TRUE(network().waitUntilAnswered(std::chrono::seconds(5)));
      network().poll();
      auto more = recorder_.take();
      if (more.empty()) break;
      heard.insert(heard.end(), more.begin(), more.end());
    }
    return heard;
  }
  // Also takes the "loaded" event out of the recorder, so the next events() starts with what the
  // test does after it.
  void loadOne() {
    network().load(kPlacement, {});
    ASSERT_EQ(events(), std::vector<std::string>{"loaded"});
  }
  void tap(ui::Node& node) { ASSERT_TRUE(ui_.root.click(node)) << node.name(); }
  // Needs a video on screen, since the overlay is dereferenced even after the expectation fails.
  // Fetch the part again for each use, because the overlay goes away on closing.
  ui::Node& part(const char* name) {
    RewardedVideoOverlay* overlay = network().overlay();
    EXPECT_NE(overlay, nullptr);
    return *overlay->contentPane()->child(name);
  }

  testing_ui::ManualUi ui_;
  engine::Settings settings_;
  Recorder recorder_;
  std::unique_ptr<RewardedVideoNetwork> network_;  // last: goes before what it reports to
};

using Events = std::vector<std::string>;

// ---- loading ----

struct LoadCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  bool fill;
  const char* failure;
  bool initialise;
  // The one event expected; it also decides whether the placement should be ready afterwards.
  const char* answer;
};

class NetworkLoadTest : public RewardedVideoNetworkTest,
                        public ::testing::WithParamInterface<LoadCase> {};

TEST_P(NetworkLoadTest, TheSettingsDecideTheAnswerAndItIsHeardAtPoll) {
  const LoadCase& c = GetParam();
  settings_.set("ads.fill", c.fill);
  settings_.set("ads.failure", c.failure);
  // This is the first call to network() in the test, so the case's flag takes effect and the
  // settings above are already in place.
  network(c.initialise).load(kPlacement, {});
  EXPECT_EQ(events(), Events{c.answer});
  EXPECT_EQ(network().isReady(kPlacement), std::string(c.answer) == "loaded");
  EXPECT_FALSE(recorder_.heardOffMainThread());
}

// Waits and polls by hand, because events() does both in one go and would hide the state in
// between.
TEST_F(RewardedVideoNetworkTest, AnAnswerWaitsForPollEvenOnceTheNetworkHasIt) {
  network().load(kPlacement, {});
  ASSERT_TRUE(network().waitUntilAnswered(std::chrono::seconds(5)));
  EXPECT_EQ(recorder_.take(), Events{}) << "nothing is heard between two polls";
  EXPECT_FALSE(network().isReady(kPlacement)) << "ready only once the game has heard so";
  network().poll();
  EXPECT_EQ(recorder_.take(), Events{"loaded"});
  EXPECT_TRUE(network().isReady(kPlacement));
}

// The "playback" failure strikes only when the video is shown, so its load still succeeds. Without
// initialisation the answer is 1001 even though the settings would fill the request.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkLoadTest,
    ::testing::Values(LoadCase{"Filled", true, "none", true, "loaded"},
                      LoadCase{"PlaybackFailureStillLoads", true, "playback", true, "loaded"},
                      LoadCase{"NoFill", false, "none", true, "loadFailed 2001"},
                      LoadCase{"NetworkError", true, "load", true, "loadFailed 2002"},
                      LoadCase{"NotInitialised", true, "none", false, "loadFailed 1001"}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings are consulted at each load, not copied when the network is made. Readiness belongs
// to a placement, so the failure for "other" leaves the first one alone.
TEST_F(RewardedVideoNetworkTest, AFillSettingChangedWhileRunningAnswersTheNextLoad) {
  loadOne();
  settings_.set("ads.fill", false);
  network().load("other", {});
  EXPECT_EQ(events(), Events{"loadFailed 2001"});
  EXPECT_TRUE(network().isReady(kPlacement)) << "the earlier video stays ready";
}

// ---- showing ----

TEST_F(RewardedVideoNetworkTest, ShowingWithNothingReadyFailsAtOnceWithoutAnOverlay) {
  // Even this refusal is heard through poll(), which events() calls.
  network().show(kPlacement);
  EXPECT_EQ(events(), Events{"playbackFailed 3001"});
  EXPECT_EQ(network().overlay(), nullptr);
}

TEST_F(RewardedVideoNetworkTest, AVideoCountsDownOnTheGameClockThenRewardsThenCloses) {
  loadOne();
  network().show(kPlacement);
  EXPECT_FALSE(network().isReady(kPlacement)) << "a video plays once";
  EXPECT_EQ(events(), Events{"started"});
  ASSERT_NE(network().overlay(), nullptr);
  EXPECT_EQ(part("倒计时").text(), "4秒后获得奖励");

  // Half a second is left of the four, and the label says 1: the countdown rounds up, so it does
  // not reach 0 while the video still runs.
  ui_.run(3.5);
  EXPECT_EQ(events(), Events{}) << "no reward before the end";
  EXPECT_EQ(part("倒计时").text(), "1秒后获得奖励");

  // 3.5 + 0.6 = 4.1 seconds, just past the end. The end is reported before the reward.
  ui_.run(0.6);
  EXPECT_EQ(events(), (Events{"ended", "rewarded"}));
  EXPECT_EQ(part("倒计时").text(), "奖励已获得，可关闭");
  ASSERT_NE(network().overlay(), nullptr) << "the viewer closes it";

  tap(part("关闭"));
  EXPECT_EQ(events(), Events{"closed"});
  EXPECT_EQ(network().overlay(), nullptr);
  EXPECT_FALSE(recorder_.heardOffMainThread());
}

TEST_F(RewardedVideoNetworkTest, ClosingBeforeTheEndClosesWithoutReward) {
  loadOne();
  network().show(kPlacement);
  ui_.run(2);
  // Tapping the picture reports a click but leaves the video open, so the close button can still
  // be tapped after it.
  tap(part("画面"));
  tap(part("关闭"));
  EXPECT_EQ(events(), (Events{"started", "clicked", "closed"}));
  // Takes the clock to 7 seconds, well past the 4 at which the video would have ended.
  ui_.run(5);
  EXPECT_EQ(events(), Events{}) << "a closed video never ends";
}

TEST_F(RewardedVideoNetworkTest, TheCloseFailureWalksAwayHalfway) {
  settings_.set("ads.failure", "close");
  loadOne();
  network().show(kPlacement);
  // Half of the 4 seconds is 2: at 1.9 the video still plays, and at 2.1 it has closed without an
  // end or a reward.
  ui_.run(1.9);
  EXPECT_EQ(events(), Events{"started"});
  ui_.run(0.2);
  EXPECT_EQ(events(), Events{"closed"});
  EXPECT_EQ(network().overlay(), nullptr);
}

TEST_F(RewardedVideoNetworkTest, ThePlaybackFailureUsesUpTheVideoAndShowsNothing) {
  settings_.set("ads.failure", "playback");
  loadOne();
  network().show(kPlacement);
  // 3002 rather than 3001: a video was ready but would not play. It is spent all the same, so
  // another load is needed before the next show.
  EXPECT_EQ(events(), Events{"playbackFailed 3002"});
  EXPECT_EQ(network().overlay(), nullptr);
  EXPECT_FALSE(network().isReady(kPlacement));
}

TEST_F(RewardedVideoNetworkTest, AListenerThatReloadsInsideItsHandlerIsAnsweredAtTheNextPoll) {
  // Real SDK users reload inside their callbacks; that must not deadlock or be lost.
  settings_.set("ads.fill", false);
  int reloads = 0;
  auto listener = recorder_.listener();
  // Copied out before the handler is replaced; calling listener.loadFailed from inside the new one
  // would not reach the recorder.
  auto recordFailure = listener.loadFailed;
  listener.loadFailed = [&, recordFailure](const std::string& p, int code, const std::string& m) {
    recordFailure(p, code, m);
    // Reloads after the first and second failure but not after the third, so one load from the
    // test makes three answers, each heard in its own round of events().
    if (++reloads < 3) network_->load(p, {});
  };
  network().setListener(listener);
  network().load(kPlacement, {});
  EXPECT_EQ(events(), (Events{"loadFailed 2001", "loadFailed 2001", "loadFailed 2001"}));
}

TEST(NetworkBehaviourTest, AnUnknownFailureNameMeansNone) {
  EXPECT_EQ(adnet::NetworkBehaviour::parseFailure("explode"), adnet::FailureMode::None);
  EXPECT_EQ(adnet::NetworkBehaviour::parseFailure("close"), adnet::FailureMode::Close);
}

}  // namespace
