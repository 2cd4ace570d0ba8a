#pragma once

namespace app {

// Parses the command line and runs the chosen front end; returns the exit status.
int run(int argc, char** argv);

}  // namespace app
