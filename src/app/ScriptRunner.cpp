#include <iostream>

#include "app/GameSession.h"
#include "app/HeadlessSimulation.h"

namespace app {

int runScript(GameSession&, const std::string&) {
  std::cerr << "xiantu: the scripted driver is not available in this build\n";
  return 2;
}

}  // namespace app
