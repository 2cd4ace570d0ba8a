#include "app/driver/ScriptRunner.h"

#include <istream>
#include <ostream>

#include "app/driver/Driver.h"
#include "app/driver/ScriptCommand.h"
#include "platform/engine/StopSignals.h"

namespace app {

namespace {

// One JSON line; a text that is not UTF-8 (typed by a script) is shown, not refused.
std::string jsonLine(const nlohmann::ordered_json& json) {
  // An indent of -1 keeps the JSON on one line. The default handler would throw on invalid UTF-8.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Runs one checked command; false with the reason when the game cannot do it.
bool execute(Driver& driver, const ScriptCommand& command, std::ostream& out, std::string& error) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Advance:
      driver.advance(command.seconds);
      return true;
    case Kind::Click:
      return driver.click(command.path, error);
    case Kind::Key:
      return driver.key(command.path, error);
    case Kind::Type:
      return driver.type(command.path, command.text, error);
    case Kind::Dump:
      if (const auto dumped = driver.dump(command.path, error)) {
        out << jsonLine(*dumped) << "\n";
        return true;
      }
      return false;
    case Kind::Record:
      if (const auto stored = driver.record(command.path, error)) {
        out << jsonLine(*stored) << "\n";
        return true;
      }
      return false;
    case Kind::Windows:
      out << jsonLine(driver.windows()) << "\n";
      return true;
    case Kind::FocusLost:
      driver.focusLost();
      return true;
    case Kind::Restart:
      driver.restart();
      return true;
    case Kind::Screenshot:
      return driver.screenshot(command.path, error);
    case Kind::Set:
      return driver.set(command.path, command.text, error);
    case Kind::Size:
      driver.size(command.width, command.height);
      return true;
  }
  return false;
}

}  // namespace

int runDriverScript(Driver& driver, std::istream& script, std::ostream& out, std::ostream& err) {
  ScriptLineReader reader(script);
  std::string line;
  while (!engine::StopSignals::requested()) {
    std::string error;
    const auto read = reader.next(line, error);
    if (read == ScriptLineReader::Result::End) return 0;
    std::optional<ScriptCommand> command;
    // Each step runs only if the one before it succeeded; a blank or comment line leaves command
    // empty and passes without running anything.
    const bool ok = read == ScriptLineReader::Result::Line &&
                    parseScriptLine(line, command, error) &&
                    (!command || execute(driver, *command, out, error));
    if (!ok) {
      err << "script line " << reader.lineNumber() << ": " << error << "\n";
      return 2;
    }
    // Sends each result on before the next command is read, so a program reading along can react
    // to it.
    out.flush();
  }
  return 0;  // stopped by a signal: the caller saves
}

}  // namespace app
