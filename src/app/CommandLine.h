#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/engine/OutsideWorld.h"
#include "platform/text/FontLocator.h"

namespace app {

// What a command line means: options to launch with, or an answer to print
// and the exit status to leave with (help, version, a mistake).
struct EarlyExit {
  int status;
  std::string text;  // to stdout for status 0, to stderr otherwise
};
std::variant<LaunchOptions, EarlyExit> parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

class GameSession;

// Plays the opened session in a window; `font`: the face the font setting names, when the
// launch looked it up already. It may keep the session (a browser's page runs on after
// main returns). Returns the exit status.
using WindowRunner =
    std::function<int(std::unique_ptr<GameSession>& session, const LaunchOptions& options,
                      std::optional<text::FontFace> font)>;

// What a build's program plays through: the window's runner (empty: the desktop's) and the
// outside world's services.
struct BuildFront {
  WindowRunner window;
  engine::OutsideWorld outside;
};

// Parses the command line and runs the chosen front end; returns the exit status.
int run(int argc, char** argv, const BuildFront& front);

}  // namespace app
