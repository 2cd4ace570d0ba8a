#include "framework/EnumNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enum_test {
XIANTU_ENUM(货币类型, 能量, 灵石);
}

namespace enum_test::deeper {
// A trailing comma, as a long list grows one value a line.
XIANTU_ENUM(装备品质, 凡阶, 灵阶, 仙阶, 神阶, );
}  // namespace enum_test::deeper

namespace enum_test {

template <class T>
struct 权重池 {
  XIANTU_NESTED_ENUM(NormalizationMode, 不归一, 归一);
  T unused{};
};

struct 窗口 {
  XIANTU_NESTED_ENUM(状态, 打开, 关闭, 隐藏);
};

}  // namespace enum_test

// Named, not anonymous: its 装备品质 is not the game's, which a test compiled alongside
// may have brought into the anonymous namespace.
namespace enum_names_test {

using enum_test::货币类型;
using enum_test::deeper::装备品质;
using Mode = enum_test::权重池<int>::NormalizationMode;
using 状态 = enum_test::窗口::状态;

static_assert(framework::enumCount<货币类型>() == 2);
static_assert(framework::enumCount<装备品质>() == 4, "the trailing comma adds no value");
static_assert(framework::enumCount<Mode>() == 2);
static_assert(framework::enumValues<状态>()[2] == 状态::隐藏);
static_assert(framework::enumFromName<装备品质>("仙阶") == 装备品质::仙阶);
static_assert(static_cast<int>(货币类型::灵石) == 1, "values are their positions");

template <class E>
void expectRoundTrip(const std::vector<std::string>& expectedNames) {
  const auto values = framework::enumValues<E>();
  ASSERT_EQ(values.size(), expectedNames.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(values[i]), i);
    EXPECT_EQ(framework::enumName(values[i]), expectedNames[i]);
    EXPECT_EQ(framework::enumFromName<E>(expectedNames[i]), values[i]);
    EXPECT_EQ(::testing::PrintToString(values[i]), expectedNames[i]) << "gtest prints the name";
    EXPECT_EQ(fmt::format("获得{0}", values[i]), "获得" + expectedNames[i]);
  }
}

TEST(EnumNames, EveryDeclarationFormRoundTripsItsNames) {
  expectRoundTrip<货币类型>({"能量", "灵石"});
  expectRoundTrip<装备品质>({"凡阶", "灵阶", "仙阶", "神阶"});
  expectRoundTrip<Mode>({"不归一", "归一"});
  expectRoundTrip<状态>({"打开", "关闭", "隐藏"});
}

TEST(EnumNames, OnlyExactNamesAreFound) {
  for (const char* text : {"", "灵", "灵石 ", " 灵石", "灵石灵石", "Lingshi", "1"}) {
    EXPECT_EQ(framework::enumFromName<货币类型>(text), std::nullopt) << '"' << text << '"';
  }
  // Another enumeration's name is not this one's.
  EXPECT_EQ(framework::enumFromName<货币类型>("凡阶"), std::nullopt);
}

}  // namespace enum_names_test
