#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ads/AdNetworkScript.h"
#include "ads/广告.h"
#include "platform/ads/RewardedVideoNetwork.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/ui/Root.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "ui/InformationBoxWindow.h"
#include "ui/bindings/ui_XinXiKuang.h"
#include "ui/日志.h"

namespace ads_testing {

// The whole game headless with the local ad network, its videos two seconds long.
// Settings given here are in force from the first load on.
class AdsFixture : public ::testing::Test {
 protected:
  explicit AdsFixture(std::vector<std::string> settings = {}) {
    settings.insert(settings.begin(), "ads.videoSeconds=2");
    for (const auto& assignment : settings) {
      std::string error;
      EXPECT_TRUE(game_.session().setSetting(assignment, error)) << error;
    }
    game_.restart();
    settle();
  }

  ads::广告& ads() { return ads::广告::GetInstance(); }
  ads::AdNetworkScript& glue() { return ads::AdNetworkScript::GetInstance(); }
  // The local network the headless run plays.
  adnet::RewardedVideoNetwork& network() {
    return dynamic_cast<adnet::RewardedVideoNetwork&>(glue().network());
  }
  const ads::Data_广告数据& quota(ads::广告类型 type) { return ads().广告数据().at(type); }
  // A purpose's starting quota, edited by `edit`.
  template <class Edit>
  void setQuota(ads::广告类型 type, Edit edit) {
    testing_support::editRecord(
        ads(), [&](std::map<ads::广告类型, ads::Data_广告数据>& record) { edit(record[type]); });
  }

  // Two frames: the first hears the network's answers (frames wait for them), the second
  // hears the answers to what the first asked for (a reload).
  void settle() {
    game_.advance(1.0 / 30);
    game_.advance(1.0 / 30);
  }

  adnet::RewardedVideoOverlay* overlay() { return network().overlay(); }
  void tapOverlay(const char* part) {
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(ui::Root::current().click(*overlay()->contentPane()->child(part))) << part;
  }

  // One video watched to the end and closed, as a player would.
  void watchToTheEnd() {
    ASSERT_NE(overlay(), nullptr) << "no video is playing";
    game_.advance(2.05);
    settle();
    game_.click("RewardedVideoOverlay.关闭");  // the driver's path to the close button
    settle();
  }

  struct Outcome {
    int successes = 0;
    int failures = 0;
  };
  // Requests a video that counts into `outcome`.
  void request(ads::广告类型 type, Outcome& outcome) {
    ads().fun_观看广告(
        type, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
  }

  std::vector<std::string> log() { return gameui::日志::GetInstance()._logList; }
  int logCount(const std::string& line) {
    const auto lines = log();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> messageBoxes() { return game_.messageBoxTexts(); }

  testing_support::GameHarness game_;
};

}  // namespace ads_testing
