#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Root.h"

namespace testing_ui {

// A runtime and a UI root on a manual clock, stepped like the headless driver steps them.
struct ManualUi {
  engine::ManualClock clock;
  engine::Runtime runtime{{.clock = &clock}};
  ui::Root root{engine::Resources(XIANTU_SOURCE_ASSETS)};

  ManualUi() {
    runtime.registerScene("empty", [](engine::Scene&) {});
    runtime.loadSceneNow("empty");
    root.attachTo(runtime);
  }
  void run(double seconds, double step = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      clock.advance(step);
      runtime.frame();
    }
  }
};

}  // namespace testing_ui
