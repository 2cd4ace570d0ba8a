#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of a bad text an error message quotes: enough to recognise it, never a flood.
inline constexpr std::size_t kQuotedTextLimit = 100;
// The longest line the debug log keeps.
inline constexpr std::size_t kLogLineLimit = 2000;

// The text cut to at most `limit` bytes on a character boundary, with "..." when cut.
inline std::string clipped(std::string_view text, std::size_t limit = kQuotedTextLimit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;  // whole UTF-8 characters only
  return std::string(text.substr(0, cut)) + "...";
}

// A parser's message with the bad text it quotes (after the first ') cut to the limit.
inline std::string clippedQuote(std::string_view message, std::size_t limit = kQuotedTextLimit) {
  const std::size_t quote = message.find('\'');
  if (quote == std::string_view::npos) return clipped(message, limit * 3);
  return std::string(message.substr(0, quote + 1)) + clipped(message.substr(quote + 1), limit);
}

}  // namespace engine
