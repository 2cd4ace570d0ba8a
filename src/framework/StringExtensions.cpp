#include "framework/StringExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace framework {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Pattern "0.##" for a positive value: at most two decimals, half away from
// zero, no trailing zeros. Rounds the number's 15-digit decimal text, as a
// player reads it, so 1.005 shows as 1.01 although its binary value lies below.
std::string twoDecimals(double value) {
  if (value >= 1e15) return fmt::format("{:.0f}", value);
  const std::string scientific = fmt::format("{:.14e}", value);  // d.dddddddddddddde+XX
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  const int integerDigits = exponent + 3;  // digits of value * 100 before its point
  std::uint64_t hundredths = 0;
  if (integerDigits >= 0) {
    const auto kept = static_cast<std::size_t>(std::min(integerDigits, 15));
    for (std::size_t i = 0; i < kept; ++i)
      hundredths = hundredths * 10 + (digits[i] - '0');
    if (kept < digits.size() && digits[kept] >= '5') ++hundredths;
  }
  std::string text = std::to_string(hundredths / 100);
  const auto fraction = hundredths % 100;
  if (fraction != 0) {
    text +=
        fraction % 10 == 0 ? fmt::format(".{}", fraction / 10) : fmt::format(".{:02}", fraction);
  }
  return text;
}

}  // namespace

std::string StringExtensions::FormatString(std::string_view numberString) {
  const std::string_view number = trimmed(numberString);
  double value = 0;
  const auto* end = number.data() + number.size();
  const auto [parsedTo, error] = std::from_chars(number.data(), end, value);
  if (number.empty() || error != std::errc{} || parsedTo != end || !std::isfinite(value)) {
    return std::string(numberString);
  }
  // Below 1000 the same two decimals as above it: 966.0000000000001 reads "966".
  if (value < 0) return "-" + twoDecimals(-value);
  if (value < 1000) return twoDecimals(value);

  static constexpr std::array<const char*, 5> kSuffixes = {"", "k", "m", "b", "t"};
  std::size_t divisions = 0;
  do {
    value /= 1000;
    ++divisions;
  } while (value >= 1000 && divisions < kSuffixes.size() - 1);
  return twoDecimals(value) + kSuffixes[divisions];
}

std::string StringExtensions::FormatString(double number) {
  // The shortest text that reads back as the same number, then the display form.
  return FormatString(std::string_view(fmt::format("{}", number)));
}

std::string StringExtensions::FormatWhole(long long number) {
  return FormatString(std::string_view(std::to_string(number)));
}

}  // namespace framework
