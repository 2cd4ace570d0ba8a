#pragma once

#include <string>

namespace app {

class GameSession;

// Runs a driver script ("-" for standard input).
int runScript(GameSession& session, const std::string& script);

}  // namespace app
