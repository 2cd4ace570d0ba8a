#pragma once

#include <functional>
#include <memory>

namespace engine {

// Shared between a producer (timer, tween, value cell) and the handles it gave out.
struct SubscriptionState {
  bool ended = false;
  std::function<void()> onDispose;
};

// A handle to something that can be cancelled: a timer, a tween, a value
// subscription. Dropping the handle does not cancel; dispose() does. Copies
// share the same state, and active() turns false once the producer is done.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<SubscriptionState> state) : state_(std::move(state)) {}

  // Ends the subscription; safe to call twice or from inside its own callback.
  void dispose();
  bool active() const { return state_ && !state_->ended; }

 private:
  std::shared_ptr<SubscriptionState> state_;
};

// Expires when its owner (usually a behaviour) goes away; timers, tweens and
// value subscriptions bound to it stop by themselves.
using LifetimeToken = std::weak_ptr<const void>;

// True for a default-constructed token, which binds to nothing.
inline bool isUnbound(const LifetimeToken& token) {
  return !token.owner_before(LifetimeToken{}) && !LifetimeToken{}.owner_before(token);
}

// True while a bound owner lives; always true when unbound.
inline bool ownerAlive(const LifetimeToken& token) {
  return isUnbound(token) || !token.expired();
}

}  // namespace engine
