#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"

namespace testing_support {

// An engine runtime on a manual clock with one empty scene, stepped like the
// headless driver steps it.
struct ManualRuntime {
  engine::ManualClock clock;
  engine::Runtime runtime;

  explicit ManualRuntime(engine::RuntimeServices services = {}) : runtime(withClock(services)) {
    runtime.registerScene("test", [](engine::Scene&) {});
    runtime.loadSceneNow("test");
  }

  engine::Scene& scene() { return runtime.scene(); }

  void run(double seconds, double step = 1.0 / 30) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      clock.advance(step);
      runtime.frame();
    }
  }

 private:
  engine::RuntimeServices withClock(engine::RuntimeServices services) {
    services.clock = &clock;
    return services;
  }
};

}  // namespace testing_support
