#include <fstream>
#include <iostream>

#include "app/GameSession.h"
#include "app/HeadlessSimulation.h"
#include "app/driver/Driver.h"
#include "app/driver/ScriptRunner.h"

namespace app {

int runScript(GameSession& session, const std::string& script) {
  Driver driver(session, screenshotter());
  int status = 0;
  if (script == "-") {
    status = runDriverScript(driver, std::cin, std::cout, std::cerr);
  } else {
    std::ifstream file(script);
    if (!file) {
      std::cerr << "xiantu: cannot read the script " << script << "\n";
      return 2;
    }
    status = runDriverScript(driver, file, std::cout, std::cerr);
  }
  session.quit();
  return status;
}

}  // namespace app
