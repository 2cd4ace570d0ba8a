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
  // True while something moves: the loop then draws every frame, up to the frame cap.
  std::function<bool()> animating;
  // True when the tree changed since the last draw (read once a loop turn).
  std::function<bool()> treeChanged;
  std::function<void(Canvas&)> draw;
  // Real seconds since the previous engine frame (the FPS meter).
  std::function<void(double seconds)> frameTime;
  std::function<void(bool focused)> focusChanged;
  // The window is closing: save as on a focus loss. The loop ends after it.
  std::function<void()> closing;
  // Every event, for input (pointer, wheel, keys, text).
  std::function<void(const SDL_Event&)> event;
};

// The window's event loop: sleeps in SDL_WaitEventTimeout until an event or the
// next timer deadline instead of spinning, and draws only when the tree
// changed or something animates, no more often than the frame cap.
class WindowLoop {
 public:
  // Longest sleep without a deadline, so work queued from elsewhere is never long delayed.
  static constexpr double kIdleWait = 0.5;

  WindowLoop(MainWindow& window, LoopHooks hooks, int frameCap = 60);

  // Runs until the window is closed or quit() is called; returns the exit status (0).
  int run();
  void requestRedraw() { redraw_ = true; }
  void quit() { running_ = false; }

  // Wakes a sleeping loop; safe from any thread.
  static void wake();

  std::uint64_t framesRun() const { return framesRun_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  void handle(const SDL_Event& event);
  double secondsToWait(double now) const;
  bool wantsDraw() const;

  MainWindow& window_;
  LoopHooks hooks_;
  double frameInterval_;
  bool running_ = false;
  bool redraw_ = true;
  double lastDraw_ = -1e9;
  std::uint64_t framesRun_ = 0, framesDrawn_ = 0;
};

}  // namespace sdl
