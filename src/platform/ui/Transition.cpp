#include "platform/ui/Transition.h"

#include <cmath>

#include "platform/engine/DebugLog.h"
#include "platform/engine/FrameCount.h"
#include "platform/ui/Component.h"
#include "platform/ui/Root.h"

namespace ui {

// The owner is held by a plain pointer and must outlive the transition's use. duration_ is
// computed from spec_, so spec_ has to stay declared before it.
Transition::Transition(Component& owner, TransitionSpec def)
    : owner_(&owner), spec_(std::move(def)), duration_(spec_.duration()) {}

void Transition::play(std::function<void()> onComplete, int times, double delay) {
  // What it starts from (relative tracks, a delay's first look) is what shows now.
  if (Root* root = Root::currentOrNull(); root && root->unseen()) root->showTickersPutOff();
  // A new play replaces the old one, without the old one's completion.
  onComplete_ = std::move(onComplete);
  completionOnlyTidies_ = false;
  timesLeft_ = times == 0 ? 1 : times;
  delay_ = std::max(0.0, delay);
  elapsed_ = 0;
  resolveTargets();
  playing_ = true;
  if (!registered_) {
    if (Root* root = Root::currentOrNull()) {
      registered_ = true;
      root->addTicker(weak_from_this());
    } else {
      engine::log().warn("transition {} played with no UI root: it will not advance", spec_.name);
    }
  }
  if (delay_ <= 0) applyAt(0);
}

void Transition::resolveTargets() {
  // A fight plays the same transitions at every kill: the names are looked up once.
  if (resolvedAt_ != owner_->childrenRevision()) {
    resolvedAt_ = owner_->childrenRevision();
    targets_.clear();
    // One entry is stored per track, even for a child that was not found, because applyAt() pairs
    // tracks and targets by index.
    for (const auto& track : spec_.tracks) {
      Node* node = track.target.empty() ? owner_ : owner_->child(track.target);
      if (!node) engine::log().warn("transition {}: no child named {}", spec_.name, track.target);
      targets_.push_back({node ? node->weak_from_this() : std::weak_ptr<Node>{}, node, {}});
    }
  }
  // Start positions are taken at every play, also when the nodes are cached: a relative track
  // moves from where its node stands now.
  for (Target& target : targets_) {
    if (!target.node.expired()) target.start = target.raw->position();
  }
}

void Transition::playThenTidy(std::function<void()> tidy) {
  play(std::move(tidy));
  // Must follow play(), which clears the flag.
  completionOnlyTidies_ = true;
}

void Transition::stop(bool setToComplete, bool processCallback) {
  if (!playing_) return;
  showPutOff();  // left where it stands, it stands where the ticks got to
  playing_ = false;
  if (setToComplete) applyAt(duration());
  auto completion = std::move(onComplete_);
  onComplete_ = nullptr;
  if (processCallback && completion) completion();
}

bool Transition::tick(double delta) {
  if (!playing_ || owner_->disposed()) {
    playing_ = false;
    registered_ = false;
    return false;
  }
  elapsed_ += delta;
  if (elapsed_ < delay_) return true;
  const double round = duration();
  double t = elapsed_ - delay_;
  // Finished rounds; a round of no length ends at the first tick.
  while (timesLeft_ != 0 && t >= round) {
    if (timesLeft_ > 0) --timesLeft_;
    if (timesLeft_ == 0) break;
    if (round <= 0) break;  // a zero-length endless loop would spin here
    t -= round;
    delay_ += round;
  }
  if (timesLeft_ == 0) {
    applyAt(round);
    playing_ = false;
    auto completion = std::move(onComplete_);
    onComplete_ = nullptr;
    if (completion) completion();  // may play this transition again
    registered_ = playing_;
    return playing_;
  }
  // Nobody sees the frames between: the nodes move when someone looks, or at the end.
  if (Root* root = Root::currentOrNull(); root && root->unseen()) {
    putOffAt_ = t;
  } else {
    applyAt(t);
  }
  return true;
}

void Transition::showPutOff() {
  if (!putOffAt_) return;
  const double at = *putOffAt_;
  if (playing_ && !owner_->disposed()) applyAt(at);
  putOffAt_.reset();
}

// Follows the loop in tick() on local copies. The two must change together, or a fast-forward
// would misjudge the frame of the completion.
bool Transition::endsWithin(double delta) const {
  const double elapsed = elapsed_ + delta;
  if (elapsed < delay_) return false;
  const double round = duration();
  double t = elapsed - delay_;
  int timesLeft = timesLeft_;
  while (timesLeft != 0 && t >= round) {
    if (timesLeft > 0) --timesLeft;
    if (timesLeft == 0) break;
    if (round <= 0) break;
    t -= round;
  }
  return timesLeft == 0;
}

std::optional<std::uint64_t> Transition::framesToNextEvent(double step) const {
  // An end that runs nothing the game waits on only applies the last frame.
  if (!playing_ || timesLeft_ < 0 || !onComplete_ || completionOnlyTidies_) return std::nullopt;
  // Finished rounds are already in delay_, so this holds in mid-play: 1.5 + 1 * 1 - 1.7 leaves 0.8
  // seconds.
  const double left = delay_ + duration() * timesLeft_ - elapsed_;
  return engine::framesUntil(
      left, step, [&](std::uint64_t k) { return endsWithin(static_cast<double>(k) * step); });
}

bool Transition::animatesOnScreen() const {
  return playing_ && owner_->onStage();
}

namespace {
// Needs at least one key. Times outside the keys hold the first or last value. Between two keys
// the later one's ease shapes the way: from 0 at time 0 to 10 at time 2, time 0.5 gives 2.5 when
// linear.
float interpolate(const std::vector<KeyframeSpec>& keys, double time, bool second) {
  auto value = [&](const KeyframeSpec& k) { return second ? k.b : k.a; };
  if (time <= keys.front().time) return value(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const KeyframeSpec& from = keys[i - 1];
    const KeyframeSpec& to = keys[i];
    if (time < to.time) {
      const double span = to.time - from.time;
      const double progress = span <= 0 ? 1.0 : (time - from.time) / span;
      const double eased = to.ease ? to.ease(progress) : progress;
      return static_cast<float>(value(from) + (value(to) - value(from)) * eased);
    }
  }
  return value(keys.back());
}
}  // namespace

void Transition::applyAt(double time) {
  putOffAt_.reset();
  for (std::size_t i = 0; i < spec_.tracks.size() && i < targets_.size(); ++i) {
    const TrackSpec& track = spec_.tracks[i];
    // Asked at every frame of every transition: whether it lives, without taking a share.
    if (targets_[i].node.expired() || track.keys.empty()) continue;
    Node* const node = targets_[i].raw;
    const bool pair = track.property == TrackProperty::XY || track.property == TrackProperty::Scale;
    const float a = interpolate(track.keys, time, false);
    const float b = pair ? interpolate(track.keys, time, true) : 0;
    const Point start = targets_[i].start;
    const float baseX = track.relative ? start.x : 0, baseY = track.relative ? start.y : 0;
    switch (track.property) {
      case TrackProperty::Alpha:
        node->setAlpha(a);
        break;
      case TrackProperty::X:
        node->setXY(baseX + a, node->y());
        break;
      case TrackProperty::Y:
        node->setXY(node->x(), baseY + a);
        break;
      case TrackProperty::XY:
        node->setXY(baseX + a, baseY + b);
        break;
      case TrackProperty::Scale:
        node->setScale(a, b);
        break;
      case TrackProperty::Visible: {
        // Visibility jumps: it takes the value of the last key reached.
        float shown = track.keys.front().a;
        for (const auto& key : track.keys) {
          if (key.time <= time) shown = key.a;
        }
        node->setVisible(shown >= 0.5f);
        break;
      }
    }
  }
}

}  // namespace ui
