#include "platform/engine/ParseNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The standard library's own reading is the reference: every text must end at the same
// place, with the same error and the same value (the web's library has no such reader).
template <class Decimal>
void expectSameAsLibrary(const std::string& text) {
  Decimal ours = 7, theirs = 7;
  const char* last = text.data() + text.size();
  const auto mine = engine::parseNumber(text.data(), last, ours);
  const auto reference = std::from_chars(text.data(), last, theirs);
  EXPECT_EQ(mine.ptr - text.data(), reference.ptr - text.data()) << "'" << text << "'";
  EXPECT_EQ(mine.ec, reference.ec) << "'" << text << "'";
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
  } else {
    EXPECT_EQ(ours, theirs) << "'" << text << "'";
  }
}

TEST(ParseNumberTest, ReadsDecimalsAsTheStandardLibraryDoes) {
  const char* const cases[] = {
      "0",
      "-0",
      "12",
      "3.25",
      ".5",
      "5.",
      "-1.5e3",
      "1e-2",
      "2E+2",
      "0.1",
      "966.0000000000001",
      "1e",
      "1e+",
      "3e-x",
      "12abc",
      "1.2.3",
      "  4",
      "+4",
      "-",
      ".",
      "",
      "abc",
      "inf",
      "-Infinity",
      "nan",
      "NaN",
      "0x10",
      "1e400",
      "-1e400",
      "123456789012345678901234567890",
      "86400",
      "0.03125",
      "4096 rest",
      "1e-400",
      "1e-310",
      "1e-46",
      "1e39",
      "nan(123)",
      "nan()",
      "nan(a-b)",
      "nan(",
      "infin",
      "-nan",
  };
  for (const char* text : cases) {
    expectSameAsLibrary<double>(text);
    expectSameAsLibrary<float>(text);
  }
}

TEST(ParseNumberTest, LeavesTheValueAloneWhenNothingFits) {
  double value = 7;
  const std::string text = "1e999";
  const auto result = engine::parseNumber(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc::result_out_of_range);
  EXPECT_EQ(value, 7);
}

}  // namespace
