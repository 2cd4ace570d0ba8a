#include "app/ScriptFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameSession.h"
#include "app/ProgressLost.h"
#include "app/Screenshots.h"
#include "app/driver/Driver.h"
#include "app/driver/ScriptRunner.h"

namespace app {

int runScript(GameSession& session, const std::string& script) {
  Driver driver(session, screenshotter());
  int status = 0;
  if (script == "-") {
    status = runDriverScript(driver, std::cin, std::cout, std::cerr);
  } else {
    std::error_code error;
    if (std::filesystem::is_directory(script, error)) {
      std::cerr << "xiantu: the script " << script << " is a folder, not a file\n";
      session.quit();
      return 2;
    }
    std::ifstream file(script);
    if (!file) {
      std::cerr << "xiantu: cannot read the script " << script << "\n";
      session.quit();
      return 2;
    }
    status = runDriverScript(driver, file, std::cout, std::cerr);
  }
  if (!session.quit()) {
    std::cerr << kProgressLost;
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace app
