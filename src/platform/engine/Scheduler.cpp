/*
 * Keeps timers in a list and fires the due ones when advanceTo() moves game time on. Each timer
 * shares a state with the Subscription handed out for it; once that state has ended or the owner
 * is gone, the timer no longer fires and a later firing pass drops it. earliestDue_ lets calls
 * with nothing due return at once.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/engine/FrameCount.h"

namespace engine {

// The first tick comes after one full period, counted from the last advanceTo() time. Runtime
// updates components before it advances the timers, so there that is the previous frame's time.
Subscription Scheduler::interval(double seconds, std::function<void(std::int64_t)> tick,
                                 LifetimeToken owner) {
  assert(seconds > 0 && "an interval of zero would fire every frame forever");
  return add(Timer{now_ + seconds, seconds, 0, std::move(tick), std::move(owner), nullptr, 0});
}

// A period of 0 marks a one-shot. A zero or negative delay is due at now_, yet fires in the next
// advanceTo(), not inside this call.
Subscription Scheduler::after(double seconds, std::function<void()> action, LifetimeToken owner) {
  auto tick = [action = std::move(action)](std::int64_t) { action(); };
  return add(
      Timer{now_ + std::max(0.0, seconds), 0, 0, std::move(tick), std::move(owner), nullptr, 0});
}

Subscription Scheduler::add(Timer timer) {
  timer.state = std::make_shared<SubscriptionState>();
  timer.order = nextOrder_++;
  auto state = timer.state;
  earliestDue_ = std::min(earliestDue_, timer.due);
  timers_.push_back(std::make_shared<Timer>(std::move(timer)));
  return Subscription(state);
}

void Scheduler::advanceTo(double now) {
  now_ = std::max(now_, now);
  // Most frames fire nothing: they are not worth a look at every timer.
  if (now_ < earliestDue_) return;
  // Fire in due order; timers added by callbacks wait for the next call.
  assert(dueScratch_.empty() && "a timer's tick advanced the scheduler that is firing it");
  // The copied pointers keep the timers valid while ticks add to timers_ and reallocate it.
  std::vector<std::shared_ptr<Timer>>& due = dueScratch_;
  for (const auto& timer : timers_) {
    if (timer->due <= now_ && !timer->state->ended && ownerAlive(timer->owner))
      due.push_back(timer);
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (const auto& timer : due) {
    // Checked again, since an earlier tick in this pass may have ended this timer or its owner.
    if (timer->state->ended || !ownerAlive(timer->owner)) continue;
    const std::int64_t count = timer->count++;
    if (timer->period > 0) {
      // With period 1 and due 5, firing at 5.25 sets the next due time to 6, so the rhythm holds.
      // Firing at 8.5 gives 6, which has passed too, so it becomes 9.5.
      timer->due += timer->period;
      if (timer->due <= now_) timer->due = now_ + timer->period;  // fell behind: no make-up ticks
    } else {
      timer->state->ended = true;
    }
    timer->tick(count);
  }
  due.clear();  // no timer outlives its removal here
  std::erase_if(timers_,
                [](const auto& timer) { return timer->state->ended || !ownerAlive(timer->owner); });
  earliestDue_ = nextDue().value_or(kNever);
}

// Ended timers can stay in the list until the next firing pass, so its size would count too many.
std::size_t Scheduler::activeCount() const {
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) {
    return !t->state->ended && ownerAlive(t->owner);
  }));
}

std::optional<double> Scheduler::nextDue() const {
  std::optional<double> next;
  for (const auto& timer : timers_) {
    if (timer->state->ended || !ownerAlive(timer->owner)) continue;
    if (!next || timer->due < *next) next = timer->due;
  }
  return next;
}

}  // namespace engine

namespace engine {

std::optional<std::uint64_t> Scheduler::framesToNextDue(double step) const {
  // The frames to a due time grow with it: the soonest timer is the answer.
  const std::optional<double> due = nextDue();
  if (!due) return std::nullopt;
  // The test matches the one advanceTo() uses: due at 1.0, with now_ 0 and a step of 0.25, it
  // first holds at k = 4.
  return framesUntil(*due - now_, step,
                     [&](std::uint64_t k) { return *due <= now_ + static_cast<double>(k) * step; });
}

}  // namespace engine
