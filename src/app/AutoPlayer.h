#pragma once

#include <map>
#include <string>

#include "items/Data_物品数据.h"
#include "progression/功能类型.h"

namespace app {

class GameSession;

// Plays the running game as an attentive player would, looking at it once a second: forges
// while energy lasts, wears the stronger piece and sells the rest, claims tasks, breaks
// through when due (with the pills it has), buys pills, takes and raises the pet, watches
// the video for the set, upgrades producers, recruits workers and shares them by what the
// next pill needs, sells the materials it will not need, sends expeditions, keeps the
// furnace busy, draws the lottery now and then and challenges the boss when the duel would
// be won. It acts through the same windows a player taps, and counts what held it back.
class AutoPlayer {
 public:
  // Spirit stones kept back from spending on side activities.
  static constexpr double kReserve = 200;
  static constexpr double kSideActivitySeconds = 30;  // how often the side windows are visited
  static constexpr double kLotterySeconds = 600;      // one draw every ten minutes at most
  static constexpr int kForgesPerLook = 10;           // a quick player's taps in a second

  explicit AutoPlayer(GameSession& session) : session_(session) {}

  // One look at the screen and whatever is due now.
  void act();

  // What a balance chart tracks, read off the game's records.
  struct Sample {
    double minutes = 0;
    int level = 0;
    std::string realm;
    int combatPower = 0;
    double stones = 0;
    double energy = 0;
    int pills = 0;
    double breakthroughsTried = 0;
    double breakthroughsWon = 0;
  };
  Sample sample() const;

  // What held progress back, with the looks it did: "breakthrough waits for pills", ...
  const std::map<std::string, int>& stalls() const { return stalls_; }
  // Materials for this many batches of the realm's pill stay unsold; what is beyond them is
  // sold once it is as much again (one sale, not one at every visit).
  static constexpr int kBatchesKept = 20;

 private:
  void answerMessageBoxes();
  void closeFinishedWindows();
  bool handleDrop();
  void forge();
  void closeDrop();
  void claimTask();
  void breakThrough();
  void unlockFeatures();
  void buyPills();
  void upgradeProducers();
  void recruitWorkers();
  void shareWorkers();
  void sellSurplus();
  // Buys or sells through the quantity dialog, as a player would.
  void tradeInDialog(const items::Data_物品数据& item, bool buying, int quantity);
  void raisePet();
  void buySet();
  void stalled(const std::string& reason) { ++stalls_[reason]; }
  void sendExpeditions();
  void runAlchemy();
  void drawLottery();
  void challengeBoss();
  bool unlocked(progression::功能类型 feature) const;

  GameSession& session_;
  double nextSideVisit_ = 0;
  double nextDraw_ = kLotterySeconds;
  double breakthroughEnds_ = 0;
  double bossEnds_ = 0;
  bool savingForDraw_ = false;
  bool setAsked_ = false;
  std::map<std::string, int> stalls_;
};

}  // namespace app
