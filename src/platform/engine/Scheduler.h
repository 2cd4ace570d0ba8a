#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Subscription.h"

namespace engine {

// Interval and one-shot timers on the main thread, on the runtime's game time.
// A timer that fell behind (the clock jumped) fires once and then keeps its
// rhythm from now on: no ticks are made up.
class Scheduler {
 public:
  // Calls `tick` with the running count (0, 1, 2, ...) every `seconds`.
  Subscription interval(double seconds, std::function<void(std::int64_t)> tick,
                        LifetimeToken owner = {});
  // Calls `action` once after `seconds`.
  Subscription after(double seconds, std::function<void()> action, LifetimeToken owner = {});

  // Fires every timer due at `now`, in due order.
  void advanceTo(double now);
  double now() const { return now_; }

  std::size_t activeCount() const;
  // When the next timer is due, for a front end that sleeps until then.
  std::optional<double> nextDue() const;
  // Frames of `step` seconds until a timer fires (the first frame whose time reaches its
  // due time); none without timers. For fast-forwarding over the frames between.
  std::optional<std::uint64_t> framesToNextDue(double step) const;

 private:
  struct Timer {
    double due;
    double period;  // 0 for one-shot
    std::int64_t count = 0;
    std::function<void(std::int64_t)> tick;
    LifetimeToken owner;
    std::shared_ptr<SubscriptionState> state;
    std::uint64_t order;
  };
  Subscription add(Timer timer);

  static constexpr double kNever = std::numeric_limits<double>::infinity();

  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Timer>> dueScratch_;  // advanceTo's, kept for its capacity
  // No timer is due before this (a timer stopped since may hold it early).
  double earliestDue_ = kNever;
  double now_ = 0;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
