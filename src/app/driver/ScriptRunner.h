#pragma once

#include <iosfwd>
#include <string>

namespace app {

class Driver;

// Runs a driver script: one command a line, '#' starts a comment. Output of
// dump, record and windows goes to `out` as one JSON line each. A bad command
// or path stops the script with its line number on `err`: exit status 2.
int runDriverScript(Driver& driver, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace app
