#pragma once

namespace framework {

// The frame-rate meter the main controller advances every frame.
class FPSCounter {
 public:
  static inline float fps = 0;
  static inline float deltaTime = 0;  // smoothed seconds per frame

  // Advances the smoothed frame time by this frame's unscaled frame time.
  static void UpdateFPS();
  static void UpdateFPS(float unscaledFrameTime);
  static float GetFPS() { return fps; }
};

}  // namespace framework
