#pragma once

#include <string>

namespace app {

class GameSession;

// Fast-forwards `seconds` of game time on the manual clock and prints one JSON summary line.
int runHeadlessSimulation(GameSession& session, double seconds);

}  // namespace app
