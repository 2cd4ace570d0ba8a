#pragma once

#include <cstdint>
#include <functional>
#include <optional>

union SDL_Event;

namespace sdl {

class Canvas;
class MainWindow;

// What the loop asks of the game. Every hook may be empty.
struct LoopHooks {
  // One engine frame (timers, tweens, frame hooks); runs after each batch of events
  // and at every timer deadline.
  std::function<void()> frame;
  // Seconds until the next timer is due, so the loop sleeps until then; none: no timer.
  std::function<std::optional<double>()> secondsToDeadline;
  // True while something moves: the loop then runs a frame every frame slot (the cap).
  std::function<bool()> animating;
  // True when the tree changed since the last draw (read once a loop turn).
  std::function<bool()> treeChanged;
  // Draws after a change; `exposed`: the window lost its pixels and must show them all
  // again. Returns false when nothing visible changed (nothing is presented then).
  std::function<bool(Canvas&, bool exposed)> draw;
  // What draw() made is on the screen: the window system has it.
  std::function<void()> presented;
  // Real seconds since the previous engine frame (the FPS meter).
  std::function<void(double seconds)> frameTime;
  std::function<void(bool focused)> focusChanged;
  // The window is closing: save as on a focus loss. The loop ends after it.
  std::function<void()> closing;
  // Every event, for input (pointer, wheel, keys, text).
  std::function<void(const SDL_Event&)> event;
};

// The window's event loop: sleeps in SDL_WaitEventTimeout until an event, the
// next timer deadline or, while something animates, the next frame slot, instead
// of spinning; draws only when the tree changed, no more often than the frame cap.
class WindowLoop {
 public:
  // Longest sleep without a deadline, so work queued from elsewhere is never long delayed.
  static constexpr double kIdleWait = 0.5;

  WindowLoop(MainWindow& window, LoopHooks hooks, int frameCap = 30);

  // Runs until the window is closed or quit() is called; returns the exit status (0).
  int run();
  // The same loop a turn at a time, for a host that owns the loop (a browser's animation
  // frames): begin() once, then turn() until it returns false. A turn never waits: it
  // runs a frame only when input came or a frame is due.
  void begin();
  bool turn();
  void requestRedraw() { redraw_ = true; }
  // The window lost its pixels or changed its size: the next frame draws all of it.
  void requestWholeRedraw() {
    redraw_ = true;
    exposed_ = true;
  }
  void quit() { running_ = false; }

  // Wakes a sleeping loop; safe from any thread.
  static void wake();

  // Turns of the loop (engine frames), draws after a change, frames presented.
  std::uint64_t framesRun() const { return framesRun_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  std::uint64_t framesPresented() const { return framesPresented_; }

 private:
  void handle(const SDL_Event& event);
  void frameAndDraw();
  double secondsToWait(double now) const;

  MainWindow& window_;
  LoopHooks hooks_;
  double frameInterval_;
  bool running_ = false;
  bool redraw_ = true;
  bool exposed_ = true;
  double lastDraw_ = -1e9;
  double lastFrame_ = -1e9;
  double nextTurn_ = 0;  // turn(): when the loop would wake from its sleep
  std::uint64_t framesRun_ = 0, framesDrawn_ = 0, framesPresented_ = 0;
};

}  // namespace sdl
