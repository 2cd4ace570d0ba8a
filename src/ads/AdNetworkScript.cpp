#include "ads/AdNetworkScript.h"

#include <cassert>

#include "ads/广告.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Settings.h"
#include "ui/日志.h"

namespace ads {

AdNetworkScript::AdNetworkScript() = default;

AdNetworkScript::~AdNetworkScript() {
  fun_停止网络();
}

void AdNetworkScript::onAwake() {
  const auto& settings = runtime().settings();
  REWARD_VIDEO_AD_PLACEMENT_ID = settings.getString("ads.placementId");
  AD_APP_ID = settings.getString("ads.appId");
  AD_APP_KEY = settings.getString("ads.appKey");
  // The reports go to 广告; it sits on the scene before the glue (and is made if it is not).
  _广告 = &广告::GetInstance();
  _广告->fun_连接网络(this);
  const auto& makeNetwork = runtime().outside().adNetwork;
  assert(makeNetwork && "the app gives every runtime that plays ads its ad network");
  _network = makeNetwork(settings);
  _服务所在 = &runtime();
  _服务所在->addService(*_network);
  InitSDK();
  LoadRewardAD();
  gameui::日志::GetInstance().fun_添加日志("广告加载!");
}

void AdNetworkScript::OnDestroy() {
  fun_停止网络();
}

// Runs from OnDestroy and again from the destructor; the cleared pointers make the second run do
// nothing. The service is removed before the network is destroyed, or the runtime would keep
// polling a dead object.
void AdNetworkScript::fun_停止网络() {
  if (_network && _服务所在) _服务所在->removeService(*_network);
  _network.reset();
  // At OnDestroy every behaviour of the scene is still in memory.
  if (_广告) _广告->fun_连接网络(nullptr);
  _广告 = nullptr;
}

// The callbacks capture this, so the network must not outlive the component; fun_停止网络 sees to
// that.
void AdNetworkScript::InitSDK() {
  _network->setDebugLogging(false);
  _network->initialize(AD_APP_ID, AD_APP_KEY);
  adnet::RewardedVideoListener listener;
  listener.loaded = [this](const std::string& p) { onAdLoad(p); };
  listener.loadFailed = [this](const std::string& p, int code, const std::string& message) {
    onAdLoadFail(p, code, message);
  };
  listener.videoStarted = [this](const std::string& p) { onAdVideoStartEvent(p); };
  listener.videoEnded = [this](const std::string& p) { onAdVideoEndEvent(p); };
  listener.playbackFailed = [this](const std::string& p, int code, const std::string& message) {
    onAdVideoPlayFail(p, code, message);
  };
  listener.clicked = [this](const std::string& p) { onAdClick(p); };
  listener.rewarded = [this](const std::string& p) { onReward(p); };
  listener.closed = [this](const std::string& p) { onAdVideoClosedEvent(p); };
  _network->setListener(std::move(listener));
}

void AdNetworkScript::LoadRewardAD() {
  _loading = true;
  _network->load(REWARD_VIDEO_AD_PLACEMENT_ID, {});
}

void AdNetworkScript::ShowRewardAD() {
  _激励下发 = false;
  if (_network->isReady(REWARD_VIDEO_AD_PLACEMENT_ID)) {
    _network->show(REWARD_VIDEO_AD_PLACEMENT_ID);
    return;
  }
  if (!_loading) LoadRewardAD();
  _广告->fun_播放失败();
}

void AdNetworkScript::onAdLoad(const std::string& placement) {
  engine::log().info("rewarded video loaded: {}", placement);
  _loading = false;
  _广告加载失败次数 = 0;
}

void AdNetworkScript::onAdLoadFail(const std::string& placement, int code,
                                   const std::string& message) {
  engine::log().info("rewarded video load failed: {} {} {}", placement, code, message);
  _loading = false;
  if (++_广告加载失败次数 <= k自动重载次数) {
    LoadRewardAD();
    gameui::日志::GetInstance().fun_添加日志("广告商没广告,重新加载");
  }
  _广告->fun_播放失败();
}

void AdNetworkScript::onAdVideoStartEvent(const std::string& placement) {
  engine::log().info("rewarded video started: {}", placement);
}

// The end and the reward both report success. The action is paid once all the same, because 广告
// clears it before running it and a second report finds none.
void AdNetworkScript::onAdVideoEndEvent(const std::string& placement) {
  engine::log().info("rewarded video ended: {}", placement);
  _广告->fun_播放成功();
}

void AdNetworkScript::onAdVideoPlayFail(const std::string& placement, int code,
                                        const std::string& message) {
  engine::log().info("rewarded video playback failed: {} {} {}", placement, code, message);
  _广告->fun_播放失败();
}

void AdNetworkScript::onAdClick(const std::string& placement) {
  engine::log().info("rewarded video clicked: {}", placement);
}

void AdNetworkScript::onReward(const std::string& placement) {
  engine::log().info("rewarded video reward: {}", placement);
  _广告->fun_播放成功();
}

// Closing before a success was reported counts as a failure; after one, the report has no effect.
void AdNetworkScript::onAdVideoClosedEvent(const std::string& placement) {
  engine::log().info("rewarded video closed: {}", placement);
  LoadRewardAD();  // the next video
  _广告->fun_播放失败();
}

}  // namespace ads
