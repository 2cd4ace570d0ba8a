#include "platform/text/LineBreaker.h"

#include <algorithm>
#include <array>

namespace text {

namespace {

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000);
}

// Never the first character of a line.
bool isClosing(char32_t c) {
  constexpr std::array<char32_t, 25> kClosing = {
      0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300B,
      0x300D, 0x300F, 0x3011, 0x201D, 0x2019, 0x2026, 0xFF05, U',',   U'.',
      U'!',   U'?',   U';',   U':',   U')',   U']',   U'%'};
  return std::find(kClosing.begin(), kClosing.end(), c) != kClosing.end();
}

// Never the last character of a line.
bool isOpening(char32_t c) {
  constexpr std::array<char32_t, 10> kOpening = {0xFF08, 0x300A, 0x300C, 0x300E, 0x3010,
                                                 0x201C, 0x2018, U'(',   U'[',   U'{'};
  return std::find(kOpening.begin(), kOpening.end(), c) != kOpening.end();
}

bool canBreakBetween(char32_t before, char32_t after) {
  if (isClosing(after) || isOpening(before)) return false;
  if (isSpace(before) || isSpace(after)) return true;
  return isCjk(before) || isCjk(after);
}

}  // namespace

char32_t LineBreaker::decode(std::string_view text, std::size_t offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  if (lead < 0x80) return lead;
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || offset + length > text.size()) return 0xFFFD;
  char32_t value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(offset + i);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

std::vector<std::size_t> LineBreaker::characterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  starts.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes belong to the character before; a stray one stands alone.
    if ((byte & 0xC0) != 0x80 || starts.empty() || i - starts.back() >= 4) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

std::vector<std::string> LineBreaker::wrap(std::string_view paragraph, int width,
                                           const Measure& measure) {
  if (width <= 0 || paragraph.empty() || measure(paragraph) <= width) {
    return {std::string(paragraph)};
  }
  const std::vector<std::size_t> starts = characterStarts(paragraph);
  const std::size_t count = starts.size() - 1;
  std::vector<char32_t> characters(count);
  for (std::size_t i = 0; i < count; ++i)
    characters[i] = decode(paragraph, starts[i]);
  const auto slice = [&](std::size_t from, std::size_t to) {
    return paragraph.substr(starts[from], starts[to] - starts[from]);
  };

  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < count) {
    if (!lines.empty()) {
      while (begin < count && isSpace(characters[begin]))
        ++begin;
      if (begin == count) break;
    }
    if (begin + 1 == count || measure(slice(begin, count)) <= width) {
      lines.emplace_back(slice(begin, count));
      break;
    }
    // The longest prefix that fits; at least one character so every line makes progress.
    std::size_t fits = begin + 1, low = begin + 2, high = count - 1;
    while (low <= high) {
      const std::size_t middle = low + (high - low) / 2;
      if (measure(slice(begin, middle)) <= width) {
        fits = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    std::size_t end = fits;
    if (!canBreakBetween(characters[end - 1], characters[end])) {
      for (std::size_t back = end - 1; back > begin; --back) {
        if (canBreakBetween(characters[back - 1], characters[back])) {
          end = back;
          break;
        }
      }
    }
    std::size_t trimmed = end;
    while (trimmed > begin + 1 && isSpace(characters[trimmed - 1]))
      --trimmed;
    lines.emplace_back(slice(begin, trimmed));
    begin = end;
  }
  return lines;
}

}  // namespace text
