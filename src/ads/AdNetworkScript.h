#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "framework/SingletonComponent.h"

namespace adnet {
class RewardedVideoNetwork;
}

namespace ads {

class 广告;

// The game's one contact with the rewarded-video network: keeps one video loading,
// shows it when 广告 asks, and turns the network's events into 广告's two reports.
// The events come from the network's own thread: the handlers only write the atomic
// fields below and 广告's outcome record; everything else happens in a frame.
class AdNetworkScript : public framework::SingletonComponent<AdNetworkScript> {
 public:
  // Consecutive failed loads that still reload by themselves.
  static constexpr int k自动重载次数 = 3;

  std::atomic<bool> loading = false;  // a load request is outstanding
  // The identifiers at the ad network, from the settings "ads.placementId", "ads.appId"
  // and "ads.appKey" (a secret: never logged).
  static inline std::string REWARD_VIDEO_AD_PLACEMENT_ID;
  static inline std::string AD_APP_ID;
  static inline std::string AD_APP_KEY;
  std::atomic<int> _广告加载失败次数 = 0;  // since the last good load; 广告 reads and clears it
  std::atomic<bool> 激励下发 = false;      // the current video's reward has been handed out

  // Shows the ready video, or reports a failure to 广告 at once.
  void ShowRewardAD();
  void LoadRewardAD();
  void InitSDK();

  // The network's events (on its thread).
  void onAdLoad(const std::string& placement);
  void onAdLoadFail(const std::string& placement, int code, const std::string& message);
  void onAdVideoStartEvent(const std::string& placement);
  void onAdVideoEndEvent(const std::string& placement);
  void onAdVideoPlayFail(const std::string& placement, int code, const std::string& message);
  void onAdClick(const std::string& placement);
  void onReward(const std::string& placement);
  void onAdVideoClosedEvent(const std::string& placement);

  adnet::RewardedVideoNetwork& network() { return *_network; }

  AdNetworkScript();
  ~AdNetworkScript() override;

 protected:
  void onAwake() override;
  void onUpdate() override;
  void OnDestroy() override;

 private:
  void fun_停止网络();

  std::unique_ptr<adnet::RewardedVideoNetwork> _network;
  广告* _广告 = nullptr;  // taken on the main thread before the first event can arrive
  // Game-log lines owed by the network thread, written in the next frame.
  std::atomic<int> _待记录重新加载 = 0;
};

}  // namespace ads
