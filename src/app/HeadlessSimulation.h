#pragma once

#include <string>

#include "app/LaunchOptions.h"
#include "app/driver/Driver.h"

namespace app {

class GameSession;

// Fast-forwards `seconds` of game time on the manual clock and prints one JSON summary line.
int runHeadlessSimulation(GameSession& session, double seconds);
// Runs a driver script ("-" for standard input).
int runScript(GameSession& session, const std::string& script);
// Renders screenshots with the software renderer, no display needed.
Screenshotter screenshotter();
// Plays in a window until it is closed.
int runDesktop(GameSession& session, const LaunchOptions& options);

}  // namespace app
