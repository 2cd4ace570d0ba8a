#include "app/HeadlessSimulation.h"

namespace app {

Screenshotter screenshotter() {
  return {};
}

}  // namespace app
