#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Subscription.h"

namespace engine {

// Value tweens advanced by frame time. Cancelling a tween (through its
// subscription) never runs its completion; a finished tween calls onUpdate
// with the end value, then onComplete, exactly once.
class Tweener {
 public:
  using Ease = double (*)(double);

  static double linear(double t) { return t; }
  static double quadOut(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }
  static double quadIn(double t) { return t * t; }
  static double quadInOut(double t) {
    return t < 0.5 ? 2 * t * t : 1.0 - 2 * (1.0 - t) * (1.0 - t);
  }
  static double backOut(double t);

  Subscription start(double from, double to, double duration, std::function<void(double)> onUpdate,
                     std::function<void()> onComplete = {}, Ease ease = linear,
                     LifetimeToken owner = {});

  void advance(double deltaSeconds);
  std::size_t activeCount() const;
  // Frames of `step` seconds until a tween finishes (its completion runs); none without
  // tweens. Between, a tween only moves its value.
  std::optional<std::uint64_t> framesToNextEnd(double step) const;

 private:
  struct Tween {
    double from, to, duration, elapsed = 0;
    std::function<void(double)> onUpdate;
    std::function<void()> onComplete;
    Ease ease;
    LifetimeToken owner;
    std::shared_ptr<SubscriptionState> state;
  };
  std::vector<Tween> tweens_;
  std::vector<Tween> advancing_;  // kept between frames so a frame allocates nothing
};

}  // namespace engine
