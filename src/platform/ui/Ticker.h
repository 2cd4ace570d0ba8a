#pragma once

namespace ui {

// Something the root advances every frame while it plays (transitions, movie clips).
class Ticker {
 public:
  virtual ~Ticker() = default;
  // Advances by `delta` seconds; false once it has stopped and can be dropped.
  virtual bool tick(double delta) = 0;
  // Whether what it animates is on screen now (the renderer's "keep drawing" question).
  virtual bool animatesOnScreen() const = 0;
};

}  // namespace ui
