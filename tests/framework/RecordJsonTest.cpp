#include "framework/RecordJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/TestRecords.h"

namespace record_test {

// Thirty-two fields, more than any system's record.
struct Data_大记录 {
  // The defaults equal the field numbers, so a value that lands in the wrong field can be told
  // from the right one.
  int 字段01 = 1, 字段02 = 2, 字段03 = 3, 字段04 = 4, 字段05 = 5, 字段06 = 6, 字段07 = 7,
      字段08 = 8;
  int 字段09 = 9, 字段10 = 10, 字段11 = 11, 字段12 = 12, 字段13 = 13, 字段14 = 14, 字段15 = 15;
  int 字段16 = 16, 字段17 = 17, 字段18 = 18, 字段19 = 19, 字段20 = 20, 字段21 = 21, 字段22 = 22;
  int 字段23 = 23, 字段24 = 24, 字段25 = 25, 字段26 = 26, 字段27 = 27, 字段28 = 28, 字段29 = 29;
  int 字段30 = 30, 字段31 = 31, 字段32 = 32;
  XIANTU_RECORD_FIELDS(字段01, 字段02, 字段03, 字段04, 字段05, 字段06, 字段07, 字段08, 字段09,
                       字段10, 字段11, 字段12, 字段13, 字段14, 字段15, 字段16, 字段17, 字段18,
                       字段19, 字段20, 字段21, 字段22, 字段23, 字段24, 字段25, 字段26, 字段27,
                       字段28, 字段29, 字段30, 字段31, 字段32);
};

struct Data_浮点 {
  double 双 = 0;
  float 浮 = 0;
  XIANTU_RECORD_FIELDS(双, 浮);
};

}  // namespace record_test

namespace {

using framework::decodeJsonText;
using framework::encodeJsonText;
using record_test::Data_全部存储数据;
using record_test::属性类型;
using record_test::装备品质;

// Field order as declared, enumerations by name, cells as plain values,
// enumeration keys in value order, string keys sorted, an empty optional as null.
constexpr const char* kFilledJson =
    R"({"开启":true,"小":-128,"字节":255,"短":-32768,"无符号短":65535,"整":-2147483648,)"
    R"("无符号整":4294967295,"大":-9223372036854775808,"巨":18446744073709551615,"浮":0.1,)"
    R"("双":1234.5678,"名字":"张三 \"道号\"\n第二行","品质":"仙阶","经验值":990,"倍率":2.5,)"
    R"("已领取":true,"列表":[3,1,2],"装备":[{"名字":"铁剑","品质":"灵阶","等级":12,)"
    R"("属性":{"攻击力":30}},{"名字":"玉佩","品质":"仙阶","等级":40,"属性":{"生命值":500,)"
    R"("敏捷力":7}}],"属性":{"生命值":100,"攻击力":10,"敏捷力":4},"加成":{"生命值":1,)"
    R"("防御力":3},"兑换码":{"ABC":0,"XIANTU2024":1},"仓库":{"乙":{"名字":"石斧","品质":"凡阶",)"
    R"("等级":2,"属性":{}},"甲":{"名字":"铜锤","品质":"灵阶","等级":5,"属性":{}}},"可选数":null,)"
    R"("备用装备":{"名字":"备用剑","品质":"灵阶","等级":9,"属性":{"防御力":2}},)"
    R"("武器":{"名字":"青锋剑","品质":"仙阶","等级":60,"属性":{"攻击力":99}}})";

TEST(RecordJson, EncodesEveryFieldKindInDeclaredOrder) {
  EXPECT_EQ(encodeJsonText(record_test::filledRecord()), kFilledJson);
}

TEST(RecordJson, DecodesEveryFieldKindBackToTheSameRecord) {
  const auto decoded = decodeJsonText<Data_全部存储数据>(kFilledJson);
  ASSERT_TRUE(decoded) << decoded.error;
  const Data_全部存储数据& record = *decoded.value;
  // Comparing the text again covers all fields in one step, but an error that encoding and
  // decoding share could cancel out here.
  EXPECT_EQ(encodeJsonText(record), kFilledJson);
  // Spot checks that do not go through the encoder.
  EXPECT_EQ(record.大, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(record.巨, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(record.浮, 0.1f);
  EXPECT_EQ(record.名字, "张三 \"道号\"\n第二行");
  EXPECT_EQ(record.经验值.Value(), 990);
  EXPECT_TRUE(record.已领取.Value());
  ASSERT_EQ(record.装备.size(), 2u);
  EXPECT_EQ(record.装备[1].属性.at(属性类型::生命值), 500);
  EXPECT_EQ(record.加成.at(属性类型::防御力).Value(), 3);
  EXPECT_EQ(record.仓库.at("甲").品质, 装备品质::灵阶);
  EXPECT_FALSE(record.可选数.has_value());
  ASSERT_TRUE(record.备用装备.has_value());
  EXPECT_EQ(record.备用装备->名字, "备用剑");
  EXPECT_EQ(record.武器.等级, 60);
}

TEST(RecordJson, MissingFieldsKeepTheirDefaultsAndUnknownFieldsAreIgnored) {
  // The two unknown names sit at the top level and inside a list element, so skipping is checked
  // at both depths. 武器 gives only 等级 = 7, so its 名字 must survive from the default record: a nested
  // object is filled in, not replaced by blanks.
  const auto decoded = decodeJsonText<Data_全部存储数据>(
      R"({"旧字段":[1,2,3],"经验值":5,"装备":[{"名字":"铁剑","已删除":true}],)"
      R"("武器":{"等级":7},"可选数":8})");
  ASSERT_TRUE(decoded) << decoded.error;
  const Data_全部存储数据& record = *decoded.value;
  EXPECT_EQ(record.经验值.Value(), 5);
  EXPECT_EQ(record.倍率.Value(), 1.0) << "a cell the record lacks keeps its default";
  EXPECT_EQ(record.名字, "无名");
  ASSERT_EQ(record.装备.size(), 1u);
  EXPECT_EQ(record.装备[0].名字, "铁剑");
  EXPECT_EQ(record.装备[0].等级, 1) << "list elements start from their own defaults";
  EXPECT_EQ(record.武器.名字, "木剑");
  EXPECT_EQ(record.武器.等级, 7);
  EXPECT_EQ(record.可选数, 8);

  const auto empty = decodeJsonText<Data_全部存储数据>("{}");
  ASSERT_TRUE(empty) << empty.error;
  EXPECT_EQ(encodeJsonText(*empty.value), encodeJsonText(Data_全部存储数据{}));
}

TEST(RecordJson, AMissingRequiredFieldFailsAndAMissingOptionalOneKeepsItsStartValue) {
  const struct {
    const char* json;
    const char* error;  // empty: decodes
  } cases[] = {
      {R"({"灵石":5,"物品":[],"新增":2})", ""},
      {R"({"灵石":5,"物品":[{"名字":"灵草","数量":1}]})", ""},
      {R"({"灵石x":5,"物品":[]})", "灵石: required field missing"},
      {R"({"灵石":5,"物品":[{"名字":"灵草","数量":1},{"名字":"灵芝"}]})",
       "物品[1].数量: required field missing"},
      {"{}", "灵石: required field missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    record_test::Data_行囊 start;
    start.新增 = 42;
    const auto decoded = decodeJsonText<record_test::Data_行囊>(c.json, start);
    if (std::string(c.error).empty()) {
      ASSERT_TRUE(decoded) << decoded.error;
      EXPECT_EQ(decoded.value->新增,
                std::string(c.json).find("新增") == std::string::npos ? 42 : 2);
      continue;
    }
    EXPECT_FALSE(decoded);
    EXPECT_EQ(decoded.error, c.error);
  }
}

TEST(RecordJson, DamagedRecordsFailWithTheFieldPath) {
  // An error of nullptr marks a text that must decode; otherwise the whole message has to match,
  // path included.
  struct Case {
    const char* json;
    const char* error;
  };
  // Paths join fields with dots and put list positions, counted from zero, or map keys in
  // brackets: the third element's bad name gives 装备[2].品质. Range checks follow the field's own
  // type, so 18446744073709551615 is refused for 大 although the filled record stores it in 巨. The
  // overlong string is quoted only in part: the opening quote and 13 characters of three UTF-8
  // bytes make 40 bytes, and the cut falls between characters.
  const Case cases[] = {
      {R"({"装备":[{},{},{"品质":"紫阶"}]})", "装备[2].品质: unknown value 紫阶"},
      {R"({"经验值":"abc"})", R"(经验值: expected an integer, found string "abc")"},
      {R"({"整":1.5})", "整: expected an integer, found number 1.5"},
      {R"({"小":300})", "小: 300 is out of range"},
      {R"({"字节":-1})", "字节: -1 is out of range"},
      {R"({"大":18446744073709551615})", "大: 18446744073709551615 is out of range"},
      {R"({"开启":1})", "开启: expected a boolean, found number 1"},
      {R"({"浮":"1"})", R"(浮: expected a number, found string "1")"},
      {R"({"列表":[1,2,null]})", "列表[2]: expected an integer, found null"},
      {R"({"属性":{"魔力":5}})", "属性: unknown key 魔力"},
      {R"({"属性":{"生命值":"x"}})", R"(属性[生命值]: expected an integer, found string "x")"},
      {R"({"加成":{"攻击力":true}})", "加成[攻击力]: expected an integer, found boolean true"},
      {R"({"兑换码":[]})", "兑换码: expected an object, found an array"},
      {R"({"仓库":{"甲":{"品质":"紫阶"}}})", "仓库[甲].品质: unknown value 紫阶"},
      {R"({"备用装备":{"属性":{"攻击力":{}}}})",
       "备用装备.属性[攻击力]: expected an integer, found an object"},
      {R"({"武器":{"名字":5}})", "武器.名字: expected a string, found number 5"},
      {R"({"品质":0})", "品质: expected a name, found number 0"},
      {R"({"名字":"一二三四五六七八九十一二三四五六七八九十"})", nullptr},  // long but valid
      {R"({"武器":"一二三四五六七八九十一二三四五六七八九十"})",
       R"(武器: expected an object, found string "一二三四五六七八九十一二三...)"},
      {"[]", "expected an object, found an array"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.json);
    const auto decoded = decodeJsonText<Data_全部存储数据>(entry.json);
    if (!entry.error) {
      EXPECT_TRUE(decoded) << decoded.error;
      continue;
    }
    // A failure in one field leaves no partly filled record behind, so a caller can't pick up half
    // the data by mistake.
    EXPECT_FALSE(decoded.value.has_value());
    EXPECT_EQ(decoded.error, entry.error);
  }
}

TEST(RecordJson, TextThatIsNotJsonSaysSo) {
  for (const char* text : {"", "{", R"({"经验值":)", "\xff\xfe{}", "{} trailing"}) {
    SCOPED_TRACE(text);
    const auto decoded = decodeJsonText<Data_全部存储数据>(text);
    EXPECT_FALSE(decoded.value.has_value());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the parser's own wording after the prefix is left open.
    EXPECT_EQ(decoded.error.rfind("invalid JSON: ", 0), 0u) << decoded.error;
  }
}

TEST(RecordJson, NumbersTooLargeAndHugeBadTokensFailShortAndNeverThrow) {
  // The two huge inputs fail for different reasons. The run of z is no JSON token at all, while
  // the number is well formed, a 1 with 700,000 zeros and then e400, but lies far beyond the
  // largest double. Both must come back as an ordinary error whose length does not grow with the
  // input.
  const std::string hugeToken(700'000, 'z');
  const std::string hugeNumber = "1" + std::string(700'000, '0') + "e400";
  for (const std::string& text :
       {std::string(R"({"经验值":1e400})"), std::string(R"({"经验值":-1e400})"),
        R"({"经验值":)" + hugeToken + "}", R"({"经验值":)" + hugeNumber + "}"}) {
    // Only the first 40 bytes go into the trace, or a failing case would print hundreds of
    // kilobytes.
    SCOPED_TRACE(text.substr(0, 40));
    const auto decoded = decodeJsonText<Data_全部存储数据>(text);
    EXPECT_FALSE(decoded.value.has_value());
    EXPECT_EQ(decoded.error.rfind("invalid JSON: ", 0), 0u) << decoded.error;
    EXPECT_LT(decoded.error.size(), 300u) << "at most about 100 characters of the bad text";
  }
}

TEST(RecordJson, NonFiniteNumbersAreKeptAsNullAndReadBackAsNaN) {
  // JSON has no notation for infinity or NaN, so both are written as null and the difference
  // between them is lost: the infinity in 双 comes back as NaN. Null is accepted this way for
  // floating-point fields only as far as these tests go; in a list of integers it is an error.
  record_test::Data_浮点 record;
  record.双 = std::numeric_limits<double>::infinity();
  record.浮 = std::numeric_limits<float>::quiet_NaN();
  const std::string text = encodeJsonText(record);
  EXPECT_EQ(text, R"({"双":null,"浮":null})");
  const auto decoded = decodeJsonText<record_test::Data_浮点>(text);
  ASSERT_TRUE(decoded) << decoded.error << " (one odd number must not lose the whole record)";
  EXPECT_TRUE(std::isnan(decoded.value->双));
  EXPECT_TRUE(std::isnan(decoded.value->浮));
}

TEST(RecordJson, RecordsWithManyFieldsKeepOrderAndValues) {
  record_test::Data_大记录 record;
  // Moves one field off its default of 32, so that decoding has something to prove: 字段01 and 字段31
  // would read 1 and 31 even if the decoder had skipped them.
  record.字段32 = 3200;
  const framework::Json json = framework::encodeJson(record);
  ASSERT_EQ(json.size(), 32u);
  int position = 1;
  // Walks the object in its stored order and builds the expected name from the position, padded to
  // two digits, so position 1 must be 字段01. An object that sorted or dropped fields would fail
  // here or at the size check.
  for (auto field = json.begin(); field != json.end(); ++field, ++position) {
    EXPECT_EQ(field.key(), fmt::format("字段{:02}", position));
  }
  const auto decoded = framework::decodeJson<record_test::Data_大记录>(json);
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(decoded.value->字段01, 1);
  EXPECT_EQ(decoded.value->字段31, 31);
  EXPECT_EQ(decoded.value->字段32, 3200);
}

}  // namespace
