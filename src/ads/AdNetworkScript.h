#pragma once

#include <memory>
#include <string>

#include "framework/SingletonBehaviour.h"

namespace adnet {
class AdNetwork;
}
namespace engine {
class Runtime;
}

namespace ads {

class 广告;

// The game's one contact with the rewarded-video network: keeps one video loading,
// shows it when 广告 asks, and turns the network's events into 广告's two reports.
// The network is the one the app chose (engine::OutsideWorld), an engine service: its
// events arrive on the main thread between frames.
class AdNetworkScript : public framework::SingletonBehaviour<AdNetworkScript> {
 public:
  // Consecutive failed loads that still reload by themselves.
  static constexpr int k自动重载次数 = 3;

  // The identifiers at the ad network, from the settings "ads.placementId", "ads.appId"
  // and "ads.appKey" (a secret: never logged).
  static inline std::string REWARD_VIDEO_AD_PLACEMENT_ID;
  static inline std::string AD_APP_ID;
  static inline std::string AD_APP_KEY;
  // A load request is outstanding.
  bool loading() const { return _loading; }
  // Failed loads since the last good one; 广告 watches them and clears them after its pause.
  int 加载失败次数() const { return _广告加载失败次数; }
  void fun_清零加载失败次数() { _广告加载失败次数 = 0; }
  // The current video's reward has been handed out (广告 tells it so).
  bool 激励已下发() const { return _激励下发; }
  void fun_下发激励() { _激励下发 = true; }

  // Shows the ready video, or reports a failure to 广告 at once.
  void ShowRewardAD();
  void LoadRewardAD();
  void InitSDK();

  // The network's events.
  void onAdLoad(const std::string& placement);
  void onAdLoadFail(const std::string& placement, int code, const std::string& message);
  void onAdVideoStartEvent(const std::string& placement);
  void onAdVideoEndEvent(const std::string& placement);
  void onAdVideoPlayFail(const std::string& placement, int code, const std::string& message);
  void onAdClick(const std::string& placement);
  void onReward(const std::string& placement);
  void onAdVideoClosedEvent(const std::string& placement);

  adnet::AdNetwork& network() { return *_network; }

  AdNetworkScript();
  ~AdNetworkScript() override;

 protected:
  void onAwake() override;
  void OnDestroy() override;

 private:
  void fun_停止网络();

  bool _loading = false;
  int _广告加载失败次数 = 0;
  bool _激励下发 = false;
  std::unique_ptr<adnet::AdNetwork> _network;
  engine::Runtime* _服务所在 = nullptr;  // the runtime that polls the network
  广告* _广告 = nullptr;                 // taken before the first event can arrive
};

}  // namespace ads
