#pragma once

#include <chrono>

namespace engine {

// A window's first frame, which work that can wait lets pass: a launch with a window holds
// that work back until the frame is on the screen, so that it does not compete with the frame
// for the machine (opening libcurl and its dozen libraries did). A window that opens minimised
// shows no frame: after kLongestWait the work goes on all the same.
class FirstFrame {
 public:
  static constexpr std::chrono::milliseconds kLongestWait{1000};

  // A window's first frame is coming (called before the game starts).
  static void expect();
  // It is on the screen: whatever waits for it goes on.
  static void shown();
  // Returns at once when no first frame is awaited, else when it is shown or kLongestWait
  // after it began to be awaited; any thread.
  static void waitForIt();
};

}  // namespace engine
