#include "framework/StringExtensions.h"

#include <gtest/gtest.h>

namespace {

struct Example {
  const char* input;
  const char* shown;
};

class FormatString : public testing::TestWithParam<Example> {};

TEST_P(FormatString, AbbreviatesLikeTheTopBar) {
  EXPECT_EQ(framework::StringExtensions::FormatString(GetParam().input), GetParam().shown);
}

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
                    Example{"999.999", "1000"}, Example{"1e16", "10000t"}));

}  // namespace
