#include "ads/广告.h"

namespace ads {

// Placeholder until the ad quotas land: no video is ever shown.
void 广告::Awake() {
  SingletonComponent::Awake();
}

void 广告::fun_观看广告(广告类型, Action, Action) {}

}  // namespace ads
