#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/PackageItem.h"
#include "platform/ui/Ticker.h"

namespace ui {

class Component;
class Node;

// A named keyframe animation of a component and its children (alpha, position, scale,
// visibility), advanced by the root. play(onComplete) runs onComplete once, when the
// last round has ended; playing again or stopping drops a pending completion unless
// stop is asked to run it.
class Transition : public Ticker, public std::enable_shared_from_this<Transition> {
 public:
  Transition(Component& owner, TransitionSpec def);

  const std::string& name() const { return spec_.name; }
  Component& owner() const { return *owner_; }
  const TransitionSpec& def() const { return spec_; }
  // One round, in seconds.
  double duration() const { return duration_; }

  // times: rounds to play, -1 for ever; delay: seconds before the first round.
  void play(std::function<void()> onComplete = {}, int times = 1, double delay = 0);
  // One round whose completion only tidies the screen (takes away what it showed): the
  // game does not wait on it, so a fast-forward need not stop at its end.
  void playThenTidy(std::function<void()> tidy);
  // setToComplete: jump to the last frame; processCallback: run the pending completion.
  void stop(bool setToComplete = true, bool processCallback = false);
  bool playing() const { return playing_; }
  // A switch the game sets on "show"; drawing needs no batching refresh here.
  void setInvalidateBatchingEveryTime(bool on) { invalidateBatching_ = on; }

  bool tick(double delta) override;
  bool animatesOnScreen() const override;
  void showPutOff() override;
  // The frame its last round ends (its completion runs); none while it loops for ever.
  std::optional<std::uint64_t> framesToNextEvent(double step) const override;

 private:
  struct Target {
    std::weak_ptr<Node> node;
    Node* raw = nullptr;  // the same node, used while `node` has not expired
    Point start;          // position at play, for relative tracks
  };
  // The node of each track, found by name again only when the owner's children changed.
  void resolveTargets();
  void applyAt(double time);
  // Whether a tick of `delta` would end the last round, as tick() counts rounds.
  bool endsWithin(double delta) const;

  Component* owner_;
  TransitionSpec spec_;
  double duration_;  // of its keyframes, asked at every tick
  std::vector<Target> targets_;
  std::optional<std::uint64_t> resolvedAt_;  // the owner's children revision
  std::function<void()> onComplete_;
  bool completionOnlyTidies_ = false;
  bool playing_ = false;
  bool registered_ = false;  // in the root's ticker list
  bool invalidateBatching_ = false;
  int timesLeft_ = 0;
  double delay_ = 0;
  double elapsed_ = 0;
  // The time in its round that ticks reached while unseen, not yet applied to the nodes.
  std::optional<double> putOffAt_;
};

}  // namespace ui
