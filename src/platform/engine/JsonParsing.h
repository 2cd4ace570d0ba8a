#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/TextClip.h"

namespace engine {

// How deep arrays and objects may nest in any JSON text the game reads from outside: records,
// import files, the settings, the window placement. Printing, copying or comparing a parsed
// value recurses once a level, so a deeper text (a damaged or hostile file) would overflow
// the stack. The game's own texts nest a few levels.
inline constexpr int kDeepestJsonNesting = 100;

struct JsonParseRules {
  int deepest = kDeepestJsonNesting;
  bool comments = false;  // `//` and `/* */`, as a hand-written settings file may hold
};

// Why `text` nests arrays and objects deeper than `deepest`, or empty. Brackets inside strings
// and comments do not count; text that is no JSON at all is left to the parser.
std::string jsonNestingProblem(std::string_view text, int deepest);

// Parses JSON text, or says why it is none: not JSON, nested too deep, a number too large for
// a double (1e400). Nothing the parser throws leaves here.
template <class Json>
std::optional<Json> parseJson(std::string_view text, std::string& error,
                              JsonParseRules rules = {}) {
  error = jsonNestingProblem(text, rules.deepest);
  if (!error.empty()) return std::nullopt;
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, rules.comments);
  } catch (const typename Json::exception& failure) {
    error = clippedQuote(failure.what());
    return std::nullopt;
  }
}

}  // namespace engine
