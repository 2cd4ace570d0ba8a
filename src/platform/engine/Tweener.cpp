#include "platform/engine/Tweener.h"

#include <algorithm>
#include <utility>

#include "platform/engine/FrameCount.h"

namespace engine {

double Tweener::backOut(double t) {
  constexpr double s = 1.70158;
  const double u = t - 1.0;
  return u * u * ((s + 1) * u + s) + 1.0;
}

Subscription Tweener::start(double from, double to, double duration,
                            std::function<void(double)> onUpdate, std::function<void()> onComplete,
                            Ease ease, LifetimeToken owner) {
  auto state = std::make_shared<SubscriptionState>();
  tweens_.push_back(Tween{from, to, std::max(0.0, duration), 0.0, std::move(onUpdate),
                          std::move(onComplete), ease ? ease : linear, std::move(owner), state});
  return Subscription(state);
}

void Tweener::advance(double deltaSeconds) {
  // Callbacks may start or cancel tweens, so work on the ones present now; those still
  // running close up in place.
  advancing_.swap(tweens_);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < advancing_.size(); ++i) {
    Tween& tween = advancing_[i];
    if (tween.state->ended || !ownerAlive(tween.owner)) continue;
    tween.elapsed += deltaSeconds;
    const double t = tween.duration <= 0 ? 1.0 : std::min(1.0, tween.elapsed / tween.duration);
    const double value = t >= 1.0 ? tween.to : tween.from + (tween.to - tween.from) * tween.ease(t);
    if (tween.onUpdate) tween.onUpdate(value);
    if (t >= 1.0) {
      if (tween.state->ended) continue;  // cancelled from its own onUpdate
      tween.state->ended = true;
      if (tween.onComplete) tween.onComplete();
      continue;
    }
    if (kept != i) advancing_[kept] = std::move(tween);
    ++kept;
  }
  advancing_.resize(kept);
  // Tweens started from callbacks landed in tweens_ meanwhile.
  for (auto& tween : tweens_)
    advancing_.push_back(std::move(tween));
  tweens_.clear();
  tweens_.swap(advancing_);
}

std::optional<std::uint64_t> Tweener::framesToNextEnd(double step) const {
  std::optional<std::uint64_t> next;
  for (const Tween& tween : tweens_) {
    // An end with no completion only moves the value a last time.
    if (tween.state->ended || !ownerAlive(tween.owner) || !tween.onComplete) continue;
    // As advance() decides it: the share of the duration reaches one.
    const auto ends = [&](std::uint64_t k) {
      const double elapsed = tween.elapsed + static_cast<double>(k) * step;
      return tween.duration <= 0 || std::min(1.0, elapsed / tween.duration) >= 1.0;
    };
    const std::uint64_t frames = framesUntil(tween.duration - tween.elapsed, step, ends);
    if (!next || frames < *next) next = frames;
  }
  return next;
}

std::size_t Tweener::activeCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) {
    return !t.state->ended && ownerAlive(t.owner);
  }));
}

}  // namespace engine
