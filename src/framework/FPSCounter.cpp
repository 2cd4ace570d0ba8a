#include "framework/FPSCounter.h"

#include "platform/engine/Runtime.h"

namespace framework {

void FPSCounter::UpdateFPS() {
  UpdateFPS(static_cast<float>(engine::Runtime::current().unscaledDeltaTime()));
}

void FPSCounter::UpdateFPS(float unscaledFrameTime) {
  deltaTime += (unscaledFrameTime - deltaTime) * 0.1f;
  // The first frames of a run may take no time at all.
  fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
}

}  // namespace framework
