#include "app/driver/ScriptRunner.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/driver/Driver.h"

namespace app {

namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The command word and the rest of the line.
std::pair<std::string, std::string> splitCommand(const std::string& line) {
  const auto space = line.find_first_of(" \t");
  if (space == std::string::npos) return {line, {}};
  return {line.substr(0, space), trim(line.substr(space + 1))};
}

}  // namespace

int runDriverScript(Driver& driver, std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    // Comments start a line or follow a space, so [#3]-style paths stay intact.
    if (const auto hash = line.find(" #"); hash != std::string::npos) line.erase(hash);
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    const auto [command, rest] = splitCommand(line);
    std::string error;
    bool ok = true;
    if (command == "advance") {
      double seconds = -1;
      const auto [end, parseError] =
          std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
      ok = parseError == std::errc{} && end == rest.data() + rest.size() && seconds >= 0;
      if (ok) {
        driver.advance(seconds);
      } else {
        error = "advance needs a number of seconds, got '" + rest + "'";
      }
    } else if (command == "click") {
      ok = !rest.empty() && driver.click(rest, error);
      if (rest.empty()) error = "click needs a path";
    } else if (command == "key") {
      ok = !rest.empty() && driver.key(rest, error);
      if (rest.empty()) error = "key needs a name (Escape, Return)";
    } else if (command == "type") {
      const auto [path, text] = splitCommand(rest);
      ok = !path.empty() && driver.type(path, text, error);
      if (path.empty()) error = "type needs a path and a text";
    } else if (command == "dump") {
      const auto dumped = rest.empty() ? std::nullopt : driver.dump(rest, error);
      if (rest.empty()) error = "dump needs a path";
      ok = dumped.has_value();
      if (ok) out << dumped->dump() << "\n";
    } else if (command == "record") {
      const auto stored = rest.empty() ? std::nullopt : driver.record(rest, error);
      if (rest.empty()) error = "record needs a key";
      ok = stored.has_value();
      if (ok) out << stored->dump() << "\n";
    } else if (command == "windows" && rest.empty()) {
      out << driver.windows().dump() << "\n";
    } else if (command == "focus-lost" && rest.empty()) {
      driver.focusLost();
    } else if (command == "restart" && rest.empty()) {
      driver.restart();
    } else if (command == "screenshot") {
      ok = !rest.empty() && driver.screenshot(rest, error);
      if (rest.empty()) error = "screenshot needs a file name";
    } else if (command == "set") {
      const auto [key, value] = splitCommand(rest);
      ok = !key.empty() && !value.empty() && driver.set(key, value, error);
      if (key.empty() || value.empty()) error = "set needs a key and a value";
    } else {
      ok = false;
      error = "unknown command '" + command + "'";
    }
    if (!ok) {
      err << "script line " << number << ": " << error << "\n";
      return 2;
    }
    out.flush();
  }
  return 0;
}

}  // namespace app
