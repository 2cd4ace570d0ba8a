#pragma once

#include <string>
#include <string_view>

namespace framework {

class StringExtensions {
 public:
  // The short display form of a number given as text: 1234 -> "1.23k",
  // 1500000 -> "1.5m", 48.300000000000004 -> "48.3" (at most two decimals); a negative
  // number keeps its digits ("-5000" -> "-5000"); text that is not a number comes back
  // unchanged.
  static std::string FormatString(std::string_view numberString);
  // The same for a number the game holds (an amount of stones or energy).
  static std::string FormatString(double number);
  // The same for a whole number (a price, a count), read digit for digit.
  static std::string FormatWhole(long long number);
  // A number as a plain decimal, not abbreviated: all its whole digits and at most two
  // decimals, no trailing zeros (12340 -> "12340", 811.30000000000007 -> "811.3").
  static std::string FormatPlain(double number);
};

}  // namespace framework
