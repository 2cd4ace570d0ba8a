#include <iostream>

#include "app/GameSession.h"
#include "app/HeadlessSimulation.h"

namespace app {

int runDesktop(GameSession&, const LaunchOptions&) {
  std::cerr << "xiantu: no window front end in this build; run with --headless\n";
  return 1;
}

}  // namespace app
