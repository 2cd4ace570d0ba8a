#include "framework/StringExtensions.h"
#include "platform/engine/ParseNumber.h"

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
    // Past 15 digits (10^13 and up) the text has no more: the rest are zeros.
    for (int i = 15; i < integerDigits; ++i)
      hundredths *= 10;
  }
  std::string text = std::to_string(hundredths / 100);
  const auto fraction = hundredths % 100;
  if (fraction != 0) {
    text +=
        fraction % 10 == 0 ? fmt::format(".{}", fraction / 10) : fmt::format(".{:02}", fraction);
  }
  return text;
}

// Below it a whole number held as a double has exact digits, read the same by both paths.
constexpr std::int64_t kExactWholeBelow = 1'000'000'000'000'000;

// The display form of a whole number below kExactWholeBelow, by integer arithmetic: a thousand is
// "k" and the rest as twoDecimals rounds it (half away from zero, no trailing zeros).
std::string formatWhole(std::int64_t number) {
  if (number < 0) return std::string(1, '-') += std::to_string(-number);  // all its digits
  if (number < 1000) return std::to_string(number);
  static constexpr std::array<const char*, 5> kSuffixes = {"", "k", "m", "b", "t"};
  std::size_t divisions = 1;
  std::int64_t unit = 1000;  // 1000^divisions
  while (number / unit >= 1000 && divisions < kSuffixes.size() - 1) {
    unit *= 1000;
    ++divisions;
  }
  const std::int64_t hundredth = unit / 100;
  const std::int64_t hundredths = (number + hundredth / 2) / hundredth;
  std::string text = std::to_string(hundredths / 100);
  if (const auto fraction = hundredths % 100; fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text + kSuffixes[divisions];
}

}  // namespace

std::string StringExtensions::FormatString(std::string_view numberString) {
  const std::string_view number = trimmed(numberString);
  double value = 0;
  const auto* end = number.data() + number.size();
  const auto [parsedTo, error] = engine::parseNumber(number.data(), end, value);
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
  // Amounts are whole numbers nearly always, and a kill changes two of them: read those
  // digit for digit, the same text as the general path's.
  if (std::abs(number) < static_cast<double>(kExactWholeBelow) && number == std::trunc(number)) {
    return formatWhole(static_cast<std::int64_t>(number));
  }
  // The shortest text that reads back as the same number, then the display form.
  return FormatString(std::string_view(fmt::format("{}", number)));
}

std::string StringExtensions::FormatPlain(double number) {
  if (!std::isfinite(number)) return fmt::format("{}", number);
  return number < 0 ? "-" + twoDecimals(-number) : twoDecimals(number);
}

std::string StringExtensions::FormatWhole(long long number) {
  if (number > -kExactWholeBelow && number < kExactWholeBelow) return formatWhole(number);
  return FormatString(std::string_view(std::to_string(number)));
}

}  // namespace framework
