/*
 * Ends a shared subscription once, marking it ended before its onDispose hook runs.
 */
#include "platform/engine/Subscription.h"

#include <utility>

namespace engine {

void Subscription::dispose() {
  if (!state_ || state_->ended) return;
  state_->ended = true;
  auto onDispose = std::move(state_->onDispose);
  if (onDispose) onDispose();
}

}  // namespace engine
