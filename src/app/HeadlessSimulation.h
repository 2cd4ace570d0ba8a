#pragma once

#include <string>

#include "app/LaunchOptions.h"

namespace app {

class GameSession;

// Fast-forwards `seconds` of game time on the manual clock and prints one JSON summary line.
int runHeadlessSimulation(GameSession& session, double seconds);
// Runs a driver script ("-" for standard input).
int runScript(GameSession& session, const std::string& script);
// Plays in a window until it is closed.
int runDesktop(GameSession& session, const LaunchOptions& options);

}  // namespace app
