#pragma once

#include <string>

namespace sdl {

// Starts SDL's video before the window opens, on the main thread, so that the rest of a
// launch can go on beside it: connecting to the display and its input method takes about
// as long as opening the game's save and scene. Holding one keeps video up until it goes;
// a start that failed costs nothing, and opening the window reports why.
class VideoStart {
 public:
  explicit VideoStart(const std::string& windowTitle);
  VideoStart(const VideoStart&) = delete;
  VideoStart& operator=(const VideoStart&) = delete;
  ~VideoStart();

  // What video reads at its start: the same whoever starts it first.
  static void setHints(const std::string& windowTitle);
  // With video started: the driver it runs on when that shows nothing a player could see
  // (offscreen, a bare console) and was not asked for by name; empty on a display.
  static std::string unseenDriver();

 private:
  bool started_ = false;
};

}  // namespace sdl
