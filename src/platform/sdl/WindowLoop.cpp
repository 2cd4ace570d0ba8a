#include "platform/sdl/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/StopSignals.h"
#include "platform/sdl/MainWindow.h"

namespace sdl {

namespace {

double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

Uint32 wakeEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

}  // namespace

WindowLoop::WindowLoop(MainWindow& window, LoopHooks hooks, int frameCap)
    : window_(window), hooks_(std::move(hooks)), frameInterval_(1.0 / std::max(1, frameCap)) {
  wakeEventType();  // registered on the main thread before any other thread wakes us
}

void WindowLoop::wake() {
  SDL_Event event{};
  event.type = wakeEventType();
  SDL_PushEvent(&event);
}

double WindowLoop::secondsToWait(double now) const {
  double wait = kIdleWait;
  if (hooks_.secondsToDeadline) {
    if (const std::optional<double> deadline = hooks_.secondsToDeadline()) {
      wait = std::min(wait, *deadline);
    }
  }
  if (hooks_.animating && hooks_.animating()) {
    wait = std::min(wait, lastFrame_ + frameInterval_ - now);
  }
  // A change waits for its frame slot.
  if (redraw_) wait = std::min(wait, lastDraw_ + frameInterval_ - now);
  return std::max(0.0, wait);
}

int WindowLoop::run() {
  begin();
  while (running_) {
    // Round up so a deadline is not missed by a fraction of a millisecond and then spun on.
    const int waitMs = static_cast<int>(std::ceil(secondsToWait(secondsNow()) * 1000));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs)) {
      handle(event);
      while (running_ && SDL_PollEvent(&event))
        handle(event);
    }
    // A stop signal closes the window as its close button does: the game saves first.
    if (running_ && engine::StopSignals::requested()) {
      if (hooks_.closing) hooks_.closing();
      running_ = false;
    }
    if (!running_) break;
    frameAndDraw();
  }
  return 0;
}

void WindowLoop::begin() {
  running_ = true;
  redraw_ = true;
  exposed_ = true;
  lastFrame_ = secondsNow();
  nextTurn_ = lastFrame_;
}

bool WindowLoop::turn() {
  bool handled = false;
  SDL_Event event;
  while (running_ && SDL_PollEvent(&event)) {
    handle(event);
    handled = true;
  }
  if (!running_) return false;
  // Nothing came in and the wait the loop would have slept is not over: the turn costs a
  // look at the clock.
  if (!handled && secondsNow() < nextTurn_ - 0.001) return true;
  frameAndDraw();
  const double now = secondsNow();
  nextTurn_ = now + secondsToWait(now);
  return running_;
}

void WindowLoop::frameAndDraw() {
  const double now = secondsNow();
  if (hooks_.frame) hooks_.frame();
  ++framesRun_;
  if (hooks_.frameTime) hooks_.frameTime(now - lastFrame_);
  lastFrame_ = now;
  if (hooks_.treeChanged && hooks_.treeChanged()) redraw_ = true;

  // A frame slot is due when at most a millisecond remains, the timer resolution.
  // Minimised, nothing is on screen: the game runs on, the drawing waits for the restore.
  if (redraw_ && !window_.minimized() && now - lastDraw_ >= frameInterval_ - 0.001) {
    const bool changed = hooks_.draw ? hooks_.draw(window_.canvas(), exposed_) : exposed_;
    if (changed) {
      window_.present();
      ++framesPresented_;
      if (hooks_.presented) hooks_.presented();
    }
    lastDraw_ = now;
    redraw_ = false;
    exposed_ = false;
    ++framesDrawn_;
  }
}

void WindowLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (hooks_.closing) hooks_.closing();
      running_ = false;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.id()) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (hooks_.focusChanged) hooks_.focusChanged(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (hooks_.focusChanged) hooks_.focusChanged(false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (hooks_.closing) hooks_.closing();
          running_ = false;
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_ = true;
          exposed_ = true;
          break;
        default:
          break;
      }
      break;
    // A phone sends the game to the background without a window focus event.
    case SDL_APP_WILLENTERBACKGROUND:
      if (hooks_.focusChanged) hooks_.focusChanged(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (hooks_.focusChanged) hooks_.focusChanged(true);
      redraw_ = true;
      exposed_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        window_.toggleFullscreen();
        redraw_ = true;
        exposed_ = true;
        return;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The renderer lost its textures: render every string and picture anew.
      window_.canvas().texts().clear();
      window_.canvas().images().clear();
      window_.canvas().shapes().clear();
      redraw_ = true;
      exposed_ = true;
      break;
    default:
      break;
  }
  if (hooks_.event) hooks_.event(event);
}

}  // namespace sdl
