#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/EnumNames.h"
#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"

// Records shaped like the game's: every kind of field a system saves.
namespace record_test {

XIANTU_ENUM(属性类型, 生命值, 攻击力, 防御力, 敏捷力);
XIANTU_ENUM(装备品质, 凡阶, 灵阶, 仙阶);

struct Data_装备数据 {
  std::string 名字 = "木剑";
  装备品质 品质 = 装备品质::凡阶;
  int 等级 = 1;
  std::map<属性类型, int> 属性;
  XIANTU_RECORD_FIELDS(名字, 品质, 等级, 属性);
  // The codec's tests of kinds and paths give only the fields they are about.
  XIANTU_OPTIONAL_FIELDS(名字, 品质, 等级, 属性);
};

struct Data_必填物品 {
  std::string 名字;
  int 数量 = 0;
  XIANTU_RECORD_FIELDS(名字, 数量);
};

struct Data_全部存储数据 {
  bool 开启 = false;
  std::int8_t 小 = 0;
  std::uint8_t 字节 = 0;
  std::int16_t 短 = 0;
  std::uint16_t 无符号短 = 0;
  std::int32_t 整 = 0;
  std::uint32_t 无符号整 = 0;
  std::int64_t 大 = 0;
  std::uint64_t 巨 = 0;
  float 浮 = 0;
  double 双 = 0;
  std::string 名字 = "无名";
  装备品质 品质 = 装备品质::凡阶;
  framework::ObservableValue<int> 经验值 = 0;
  framework::ObservableValue<double> 倍率 = 1.0;
  framework::ObservableValue<bool> 已领取 = false;
  std::vector<int> 列表;
  std::vector<Data_装备数据> 装备;
  std::map<属性类型, int> 属性;
  std::unordered_map<属性类型, framework::ObservableValue<int>> 加成;
  std::map<std::string, int> 兑换码;
  std::unordered_map<std::string, Data_装备数据> 仓库;
  std::optional<int> 可选数;
  std::optional<Data_装备数据> 备用装备;
  Data_装备数据 武器;
  XIANTU_RECORD_FIELDS(开启, 小, 字节, 短, 无符号短, 整, 无符号整, 大, 巨, 浮, 双, 名字, 品质,
                       经验值, 倍率, 已领取, 列表, 装备, 属性, 加成, 兑换码, 仓库, 可选数, 备用装备,
                       武器);
  XIANTU_OPTIONAL_FIELDS(开启, 小, 字节, 短, 无符号短, 整, 无符号整, 大, 巨, 浮, 双, 名字, 品质,
                         经验值, 倍率, 已领取, 列表, 装备, 属性, 加成, 兑换码, 仓库, 可选数,
                         备用装备, 武器);
};

// A record as the game's are: every field required but one added later.
struct Data_行囊 {
  int 灵石 = 0;
  std::vector<Data_必填物品> 物品;
  int 新增 = 0;
  XIANTU_RECORD_FIELDS(灵石, 物品, 新增);
  XIANTU_OPTIONAL_FIELDS(新增);
};

// A record with every field set away from its default.
inline Data_全部存储数据 filledRecord() {
  Data_全部存储数据 record;
  record.开启 = true;
  record.小 = -128;
  record.字节 = 255;
  record.短 = -32768;
  record.无符号短 = 65535;
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so -2147483648 would
  // have a wider type.
  record.整 = -2147483647 - 1;
  record.无符号整 = 4294967295u;
  record.大 = INT64_MIN;
  // Has no exact double, so a detour through floating point would change it.
  record.巨 = UINT64_MAX;
  // Not the same number as the double 0.1; the stored text must read back as this float.
  record.浮 = 0.1f;
  record.双 = 1234.5678;
  // The quotes and the line break need escaping in JSON, and the other characters take several
  // bytes each.
  record.名字 = "张三 \"道号\"\n第二行";
  record.品质 = 装备品质::仙阶;
  record.经验值 = 990;
  record.倍率 = 2.5;
  record.已领取 = true;
  record.列表 = {3, 1, 2};
  // Positional initialisation: name, quality, level, attributes. Reordering the members of
  // Data_装备数据 breaks these lines.
  record.装备 = {
      Data_装备数据{"铁剑", 装备品质::灵阶, 12, {{属性类型::攻击力, 30}}},
      Data_装备数据{"玉佩", 装备品质::仙阶, 40, {{属性类型::敏捷力, 7}, {属性类型::生命值, 500}}}};
  record.属性 = {{属性类型::敏捷力, 4}, {属性类型::生命值, 100}, {属性类型::攻击力, 10}};
  // Inserted against the enumeration's order on purpose.
  record.加成.emplace(属性类型::防御力, 3);
  record.加成.emplace(属性类型::生命值, 1);
  record.兑换码 = {{"XIANTU2024", 1}, {"ABC", 0}};
  record.仓库.emplace("乙", Data_装备数据{"石斧", 装备品质::凡阶, 2, {}});
  record.仓库.emplace("甲", Data_装备数据{"铜锤", 装备品质::灵阶, 5, {}});
  record.可选数 = std::nullopt;
  record.备用装备 = Data_装备数据{"备用剑", 装备品质::灵阶, 9, {{属性类型::防御力, 2}}};
  record.武器 = Data_装备数据{"青锋剑", 装备品质::仙阶, 60, {{属性类型::攻击力, 99}}};
  return record;
}

}  // namespace record_test
