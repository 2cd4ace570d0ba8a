#pragma once

#include <charconv>
#include <concepts>

namespace engine {

// Reads a number at the front of [first, last) as std::from_chars does: no leading space
// or '+', decimal digits only; the result says where the number ended and whether it was
// one that fits. Decimal numbers are read here, not by the library's from_chars, which
// not every standard library offers for them.
std::from_chars_result parseNumber(const char* first, const char* last, float& value);
std::from_chars_result parseNumber(const char* first, const char* last, double& value);

template <std::integral Number>
std::from_chars_result parseNumber(const char* first, const char* last, Number& value) {
  return std::from_chars(first, last, value);
}

}  // namespace engine
