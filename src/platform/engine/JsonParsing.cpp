#include "platform/engine/JsonParsing.h"

#include <fmt/format.h>

namespace engine {

std::string jsonNestingProblem(std::string_view text, int deepest) {
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    switch (text[at]) {
      case '[':
      case '{':
        if (++depth > deepest) {
          return fmt::format("arrays and objects nest deeper than {} levels (at byte {})", deepest,
                             at);
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      case '"':
        // To the closing quote; an escaped character is skipped whole.
        for (++at; at < text.size() && text[at] != '"'; ++at) {
          if (text[at] == '\\') ++at;
        }
        break;
      case '/':
        if (at + 1 < text.size() && text[at + 1] == '/') {
          at = text.find('\n', at);
          if (at == std::string_view::npos) return {};
        } else if (at + 1 < text.size() && text[at + 1] == '*') {
          at = text.find("*/", at + 2);
          if (at == std::string_view::npos) return {};
          ++at;
        }
        break;
      default:
        break;
    }
  }
  return {};
}

}  // namespace engine
