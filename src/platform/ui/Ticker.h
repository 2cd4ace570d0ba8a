#pragma once

#include <cstdint>
#include <optional>

namespace ui {

// Something the root advances every frame while it plays (transitions, movie clips).
class Ticker {
 public:
  virtual ~Ticker() = default;
  // Advances by `delta` seconds; false once it has stopped and can be dropped.
  virtual bool tick(double delta) = 0;
  // Whether what it animates is on screen now (the renderer's "keep drawing" question).
  virtual bool animatesOnScreen() const = 0;
  // Frames of `step` seconds until it calls back into the game (a completion); none
  // when it never will. A fast-forward jumps over the frames between. Unknown: the next.
  virtual std::optional<std::uint64_t> framesToNextEvent(double /*step*/) const { return 1; }
  // Shows what ticks put off while the root was unseen (Root::setUnseen).
  virtual void showPutOff() {}
};

}  // namespace ui
