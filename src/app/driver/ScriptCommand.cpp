#include "app/driver/ScriptCommand.h"

#include <charconv>
#include <cmath>

#include "app/driver/NodePath.h"
#include "platform/engine/ParseNumber.h"
#include "platform/engine/TextClip.h"

namespace app {

namespace {

// "\r" counts as blank, so a script with Windows line ends parses the same. For " ab " the first
// and last kept positions are 1 and 2, which gives a length of 2.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first word and the rest of the line.
std::pair<std::string_view, std::string_view> splitWord(std::string_view line) {
  const auto space = line.find_first_of(" \t");
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), trim(line.substr(space + 1))};
}

// A path runs to the first blank outside brackets, so "[炼 丹]" stays one path.
std::pair<std::string_view, std::string_view> splitPath(std::string_view text) {
  // A stray ']' does not lower the depth below zero, and after an unclosed '[' the rest of the
  // text is taken as path; syntaxProblem refuses both.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
    if ((c == ' ' || c == '\t') && depth == 0) return {text.substr(0, i), trim(text.substr(i))};
  }
  return {text, {}};
}

bool refuse(std::string& error, std::string problem) {
  error = std::move(problem);
  return false;
}

bool noTrailingWords(std::string_view command, std::string_view rest, std::string& error) {
  if (rest.empty()) return true;
  return refuse(error,
                std::string(command) + " takes nothing more, got '" + engine::clipped(rest) + "'");
}

bool parseSeconds(std::string_view text, double& seconds, std::string& error) {
  const auto problem = [&](const std::string& why) {
    return refuse(
        error, "advance needs a number of seconds" + why + ", got '" + engine::clipped(text) + "'");
  };
  if (text.empty()) return problem("");
  const auto [end, parseError] =
      engine::parseNumber(text.data(), text.data() + text.size(), seconds);
  if (parseError != std::errc{} || end != text.data() + text.size()) {
    const auto [word, rest] = splitWord(text);
    if (!rest.empty() && word.size() < text.size()) {
      double first = 0;
      const auto parsed = engine::parseNumber(word.data(), word.data() + word.size(), first);
      if (parsed.ec == std::errc{} && parsed.ptr == word.data() + word.size()) {
        return refuse(error, "advance takes one number, then nothing more, got '" +
                                 engine::clipped(text) + "'");
      }
    }
    return problem("");
  }
  if (!std::isfinite(seconds) || seconds < 0) return problem(" (0 or more)");
  if (seconds > kLongestAdvanceSeconds) {
    return problem(" up to a simulated week (604800) per command");
  }
  return true;
}

bool parsePixels(std::string_view text, int& pixels) {
  const auto [end, parseError] = std::from_chars(text.data(), text.data() + text.size(), pixels);
  return parseError == std::errc{} && end == text.data() + text.size() && pixels >= 1 &&
         pixels <= kLargestScreenSide;
}

bool parseScreenSize(std::string_view rest, ScriptCommand& command, std::string& error) {
  const auto [width, afterWidth] = splitWord(rest);
  const auto [height, after] = splitWord(afterWidth);
  if (!parsePixels(width, command.width) || !parsePixels(height, command.height)) {
    return refuse(error, "size needs a width and a height in pixels (1 to " +
                             std::to_string(kLargestScreenSide) + "), got '" +
                             engine::clipped(rest) + "'");
  }
  return noTrailingWords("size " + std::string(width) + " " + std::string(height), after, error);
}

// trailing is written only when trailingAllowed is set, so other callers may pass null. An absent
// trailing text is accepted: "type" with only a path empties the input.
bool parsePathArgument(std::string_view command, std::string_view rest, std::string& path,
                       std::string& error, bool trailingAllowed, std::string* trailing) {
  const auto [first, after] = splitPath(rest);
  if (first.empty()) return refuse(error, std::string(command) + " needs a path");
  if (std::string problem = NodePath::syntaxProblem(first); !problem.empty()) {
    return refuse(error, problem);
  }
  path = std::string(first);
  if (trailingAllowed) {
    *trailing = std::string(after);
    return true;
  }
  return noTrailingWords(std::string(command) + " " + path, after, error);
}

}  // namespace

bool parseScriptLine(std::string_view line, std::optional<ScriptCommand>& command,
                     std::string& error) {
  command.reset();
  // Comments start a line or follow a blank, so [#3]-style paths stay intact.
  if (const auto hash = line.find(" #"); hash != std::string_view::npos)
    line = line.substr(0, hash);
  if (const auto hash = line.find("\t#"); hash != std::string_view::npos)
    line = line.substr(0, hash);
  line = trim(line);
  if (line.empty() || line.front() == '#') return true;
  const auto [word, rest] = splitWord(line);
  ScriptCommand parsed;
  using Kind = ScriptCommand::Kind;
  bool ok = true;
  if (word == "advance") {
    parsed.kind = Kind::Advance;
    ok = parseSeconds(rest, parsed.seconds, error);
  } else if (word == "click" || word == "dump") {
    parsed.kind = word == "click" ? Kind::Click : Kind::Dump;
    ok = parsePathArgument(word, rest, parsed.path, error, false, nullptr);
  } else if (word == "type") {
    parsed.kind = Kind::Type;
    ok = parsePathArgument(word, rest, parsed.path, error, true, &parsed.text);
  } else if (word == "record" || word == "screenshot" || word == "key") {
    parsed.kind = word == "record" ? Kind::Record : word == "key" ? Kind::Key : Kind::Screenshot;
    const auto [argument, after] = splitWord(rest);
    if (argument.empty()) {
      ok = refuse(error, word == "record" ? "record needs a key"
                         : word == "key"  ? "key needs a name (Escape, Return)"
                                          : "screenshot needs a file name");
    } else {
      parsed.path = std::string(argument);
      ok = noTrailingWords(std::string(word) + " " + parsed.path, after, error);
    }
  } else if (word == "set") {
    parsed.kind = Kind::Set;
    const auto [key, value] = splitWord(rest);
    if (key.empty() || value.empty()) {
      ok = refuse(error, "set needs a key and a value");
    } else {
      parsed.path = std::string(key);
      parsed.text = std::string(value);
    }
  } else if (word == "size") {
    parsed.kind = Kind::Size;
    ok = parseScreenSize(rest, parsed, error);
  } else if (word == "windows" || word == "focus-lost" || word == "restart") {
    parsed.kind = word == "windows"   ? Kind::Windows
                  : word == "restart" ? Kind::Restart
                                      : Kind::FocusLost;
    ok = noTrailingWords(word, rest, error);
  } else {
    ok = refuse(error, "unknown command '" + engine::clipped(word) + "'");
  }
  if (ok) command = std::move(parsed);
  return ok;
}

ScriptLineReader::Result ScriptLineReader::next(std::string& line, std::string& error) {
  line.clear();
  // Reading a last line without a newline ends the stream, and the following call stops here.
  if (!in_.good()) return Result::End;
  if (static_cast<std::size_t>(lineNumber_) >= kMostScriptLines) {
    error = "a script holds at most " + std::to_string(kMostScriptLines) + " lines";
    ++lineNumber_;
    return Result::Refused;
  }
  ++lineNumber_;
  char c = 0;
  bool readAny = false;
  while (in_.get(c)) {
    readAny = true;
    if (c == '\n') return Result::Line;
    if (c == '\0') {
      error = "the script holds a zero byte: it is not a text file";
      return Result::Refused;
    }
    // Tested before the byte is added: 4096 bytes and a newline pass, a 4097th byte is refused.
    if (line.size() >= kLongestScriptLine) {
      error = "line longer than " + std::to_string(kLongestScriptLine) + " bytes";
      return Result::Refused;
    }
    line += c;
  }
  if (in_.bad()) {
    error = "the script could not be read";
    return Result::Refused;
  }
  // A last line without a newline still counts; after a final newline nothing is read, and that is
  // the end.
  return readAny ? Result::Line : Result::End;
}

}  // namespace app
