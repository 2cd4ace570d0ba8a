#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// One line of a driver script, checked before anything runs.
struct ScriptCommand {
  enum class Kind {
    Advance,
    Click,
    Key,
    Type,
    Dump,
    Record,
    Windows,
    FocusLost,
    Restart,
    Screenshot,
    Set,
    Size
  };
  Kind kind = Kind::Windows;
  double seconds = 0;  // advance
  std::string path;    // click, type, dump; the key of record and set; the file of screenshot;
                       // the name of key
  std::string text;    // type's text, set's value
  int width = 0, height = 0;  // size, in pixels
};

// What a script may ask of one line and of the whole run.
inline constexpr double kLongestAdvanceSeconds = 7 * 24 * 3600.0;  // a simulated week
inline constexpr std::size_t kLongestScriptLine = 4096;
inline constexpr std::size_t kMostScriptLines = 1'000'000;
inline constexpr int kLargestScreenSide = 8192;  // pixels, for size

// Reads one command line: none for a blank or comment line, or false with the problem
// (an unknown command, a missing or malformed argument, words after the last argument).
bool parseScriptLine(std::string_view line, std::optional<ScriptCommand>& command,
                     std::string& error);

// Reads the next line of a script without ever holding more than kLongestScriptLine bytes.
class ScriptLineReader {
 public:
  explicit ScriptLineReader(std::istream& in) : in_(in) {}
  enum class Result { Line, End, Refused };
  // The next line (without its newline), the end, or a refusal with the reason.
  Result next(std::string& line, std::string& error);
  int lineNumber() const { return lineNumber_; }

 private:
  std::istream& in_;
  int lineNumber_ = 0;
};

}  // namespace app
