#include "platform/engine/ParseNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
  return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

// The length of the number at the front of text (0: none), in from_chars' general format:
// [-]digits[.digits][e[+|-]digits], or [-]inf, [-]infinity, [-]nan, [-]nan(chars).
std::size_t numberLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const std::string_view rest = text.substr(at);
  if (startsWithWord(rest, "infinity")) return at + 8;
  if (startsWithWord(rest, "inf")) return at + 3;
  if (startsWithWord(rest, "nan")) {
    // nan(chars) when the brackets close around letters, digits and '_' only.
    std::size_t close = 3;
    if (close < rest.size() && rest[close] == '(') {
      ++close;
      while (close < rest.size() && isNameCharacter(rest[close]))
        ++close;
      if (close < rest.size() && rest[close] == ')') return at + close + 1;
    }
    return at + 3;
  }
  std::size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) {
    ++at;
    ++digits;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) {
      ++at;
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && isDigit(text[exponent])) {
      while (exponent < text.size() && isDigit(text[exponent]))
        ++exponent;
      at = exponent;
    }
  }
  return at;
}

template <class Decimal, class Convert>
std::from_chars_result parseDecimal(const char* first, const char* last, Decimal& value,
                                    Convert convert) {
  const std::size_t length =
      numberLength(std::string_view(first, static_cast<std::size_t>(last - first)));
  if (length == 0) return {first, std::errc::invalid_argument};
  // The C library reads the same grammar (and more); it needs its text to end.
  const std::string text(first, length);
  char* end = nullptr;
  errno = 0;
  const Decimal read = convert(text.c_str(), &end);
  // Too large, or too small for even the smallest subnormal: no value fits.
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {first + length, std::errc::result_out_of_range};
  value = read;
  return {first + length, std::errc{}};
}

}  // namespace

std::from_chars_result parseNumber(const char* first, const char* last, float& value) {
  return parseDecimal(first, last, value,
                      [](const char* text, char** end) { return std::strtof(text, end); });
}

std::from_chars_result parseNumber(const char* first, const char* last, double& value) {
  return parseDecimal(first, last, value,
                      [](const char* text, char** end) { return std::strtod(text, end); });
}

}  // namespace engine
