#include "platform/text/LineBreaker.h"

#include <gtest/gtest.h>

namespace {

using text::LineBreaker;

// Every character is 10 pixels wide, so widths below are character counts times ten.
int tenPerCharacter(std::string_view text) {
  return static_cast<int>(LineBreaker::characterStarts(text).size() - 1) * 10;
}

std::vector<std::string> wrap(std::string_view text, int characters) {
  return LineBreaker::wrap(text, characters * 10, tenPerCharacter);
}

struct WrapCase {
  const char* name;
  std::string text;
  int width;  // characters
  std::vector<std::string> lines;
};
void PrintTo(const WrapCase& wrapCase, std::ostream* out) {
  *out << wrapCase.name;
}

class LineBreakerWraps : public testing::TestWithParam<WrapCase> {};

TEST_P(LineBreakerWraps, IntoTheExpectedLines) {
  EXPECT_EQ(wrap(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakerWraps,
    testing::Values(
        WrapCase{"fitsOnOneLine", "除妖成功", 4, {"除妖成功"}},
        WrapCase{"chineseBreaksAnywhere",
                 "灵石不足前往商店购买灵石",
                 5,
                 {"灵石不足前", "往商店购买", "灵石"}},
        // "，" may not start a line: the character before it moves down with it.
        WrapCase{"closingPunctuationStaysWithItsCharacter",
                 "灵石不足，前往商店",
                 4,
                 {"灵石不", "足，前往", "商店"}},
        WrapCase{"openingPunctuationStaysWithWhatFollows",
                 "获得物品《灵草》",
                 5,
                 {"获得物品", "《灵草》"}},
        WrapCase{"latinBreaksAtSpaces", "login success now", 10, {"login", "success", "now"}},
        WrapCase{"spacesAtABreakAreDropped", "aa   bb", 3, {"aa", "bb"}},
        WrapCase{"wordLongerThanALineIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        WrapCase{
            "mixedTextBreaksBetweenScripts", "能量+200,灵石+2000", 7, {"能量+200,", "灵石+2000"}},
        WrapCase{"noWidthMeansNoWrapping", "灵石不足，前往商店", 0, {"灵石不足，前往商店"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(LineBreaker, EveryLineFitsAndNoCharacterIsLost) {
  const std::string text =
      "突破成功！当前境界：筑基三阶，战力提升 1234 点。Next level in 5 minutes.";
  for (int width = 1; width <= 30; ++width) {
    const auto lines = wrap(text, width);
    std::string joined;
    for (const auto& line : lines) {
      EXPECT_LE(tenPerCharacter(line), width * 10) << "width " << width << ": " << line;
      joined += line;
    }
    std::string withoutSpaces = text;
    std::erase(withoutSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutSpaces) << "width " << width;
  }
}

TEST(LineBreaker, WidthBelowOneCharacterStillPutsOneCharacterALine) {
  EXPECT_EQ(LineBreaker::wrap("仙途", 5, tenPerCharacter), (std::vector<std::string>{"仙", "途"}));
}

TEST(LineBreaker, BrokenUtf8NeitherCrashesNorLoopsForever) {
  const std::string broken = "灵\xE7\x81石\xFF\xFE草";
  const auto lines = wrap(broken, 2);
  std::string joined;
  for (const auto& line : lines)
    joined += line;
  EXPECT_EQ(joined, broken);
}

}  // namespace
