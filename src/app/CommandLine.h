#pragma once

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "app/LaunchOptions.h"

namespace app {

// What a command line means: options to launch with, or an answer to print
// and the exit status to leave with (help, version, a mistake).
struct EarlyExit {
  int status;
  std::string text;  // to stdout for status 0, to stderr otherwise
};
std::variant<LaunchOptions, EarlyExit> parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

// Parses the command line and runs the chosen front end; returns the exit status.
int run(int argc, char** argv);

}  // namespace app
