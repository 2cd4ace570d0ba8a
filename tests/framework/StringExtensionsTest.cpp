#include "framework/StringExtensions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct Example {
  const char* input;
  const char* shown;
};

class FormatString : public testing::TestWithParam<Example> {};

TEST_P(FormatString, AbbreviatesLikeTheTopBar) {
  EXPECT_EQ(framework::StringExtensions::FormatString(GetParam().input), GetParam().shown);
}

// The scale follows the amount before rounding: 999999 is 999.999k and reads 1000k, not 1m. Halves
// round away from zero in decimal: 1005 gives 1.01k, although the double nearest to 1.005 lies
// slightly below it.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatString,
    testing::Values(Example{"999", "999"}, Example{"999.5", "999.5"}, Example{"1000", "1k"},
                    Example{"1234", "1.23k"}, Example{"999999", "1000k"},
                    Example{"1500000", "1.5m"}, Example{"2000000000", "2b"}, Example{"2e9", "2b"},
                    Example{"3000000000000", "3t"}, Example{"3e12", "3t"},
                    Example{"5000000000000000", "5000t"}, Example{"5e15", "5000t"},
                    Example{"-5000", "-5000"}, Example{"", ""}, Example{"abc", "abc"},
                    Example{"12abc", "12abc"}, Example{"2600", "2.6k"}, Example{"1005", "1.01k"},
                    Example{"0", "0"},
                    // below 1000 the same two decimals: no float noise
                    Example{"966.0000000000001", "966"}, Example{"48.300000000000004", "48.3"},
                    Example{"-48.300000000000004", "-48.3"}, Example{"0.004", "0"},
                    Example{"999.999", "1000"}, Example{"1e16", "10000t"},
                    // a negative amount keeps all its digits, also past fifteen
                    Example{"-99999999999999", "-99999999999999"}));

// An amount the game holds reads as its shortest text would: whole numbers take a path of
// their own, which must agree with the text's at every rounding and suffix boundary.
TEST(FormatStringOfAnAmount, ReadsAsItsTextDoes) {
  using framework::StringExtensions;
  std::vector<double> amounts = {
      0,      1,        999,    1000,     1004,   1005,      1994,    1995,      9995,
      99994,  99995,    999994, 999995,   999999, 1e6,       1005000, 999995000, 1e9 - 1,
      1e9,    1e12 - 1, 1e12,   1e15 - 1, 1e15,   5e15,      1e16,    0.5,       966.0000000000001,
      1234.5, 1e300,    -1,     -999,     -5000,  -1e15 + 1, -1e16,   -0.25};
  // A fixed seed repeats the same engine sequence in each run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  // Upper bounds run from 10^4 to 10^16. Past 2^53 the cast to double rounds, but the result is
  // still a whole number.
  for (int digits = 4; digits <= 16; ++digits) {
    std::uniform_int_distribution<long long> below(0, static_cast<long long>(std::pow(10, digits)));
    for (int i = 0; i < 200; ++i)
      amounts.push_back(static_cast<double>(below(random)));
  }
  for (const double amount : amounts) {
    // The shortest text that reads back as the same double; large amounts come in exponent form,
    // such as 1e+16.
    const std::string text = fmt::format("{}", amount);
    EXPECT_EQ(StringExtensions::FormatString(amount), StringExtensions::FormatString(text)) << text;
    // The cast to long long is defined only inside its range, which ends near 9.22e18, so 1e300
    // must not reach it.
    if (amount == std::trunc(amount) && std::abs(amount) < 9e18) {
      EXPECT_EQ(StringExtensions::FormatWhole(static_cast<long long>(amount)),
                StringExtensions::FormatString(text))
          << text;
    }
  }
}

}  // namespace

namespace {

// The plain form the dialogs use: every whole digit, at most two decimals, no float noise.
TEST(FormatPlain, WritesEveryDigitAndAtMostTwoDecimals) {
  const struct {
    double number;
    const char* shown;
  } cases[] = {{0, "0"},
               {12340, "12340"},
               {119000, "119000"},
               {1034640, "1034640"},
               {811.30000000000007, "811.3"},
               {0.005, "0.01"},
               {2.5, "2.5"},
               {1e16, "10000000000000000"},
               {-48.300000000000004, "-48.3"}};
  for (const auto& c : cases)
    EXPECT_EQ(framework::StringExtensions::FormatPlain(c.number), c.shown) << c.number;
}

}  // namespace
