#include "combat/装备.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "combat/战力除数.h"
#include "framework/EnumNames.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"

namespace combat {

using progression::属性字典;
using progression::属性类型;

namespace {

// Only the assert below asks (a release build compiles it out).
[[maybe_unused]] constexpr bool isUsable(const 属性基础值范围& range) {
  return range.min >= 0 && range.maxExclusive > range.min &&
         range.maxExclusive - 1 <= 装备::k最大掷值;
}

// [min, max] as two integers that make a usable range, or none.
std::optional<属性基础值范围> parseRange(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  if (!value[0].is_number_integer() || !value[1].is_number_integer()) return std::nullopt;
  // Read wide, a number such as 5000000000 stays whole and fails the limit below, instead of being
  // narrowed into something that looks usable.
  const auto min = value[0].get<std::int64_t>();
  const auto max = value[1].get<std::int64_t>();
  if (min < 0 || max <= min || max - 1 > 装备::k最大掷值) return std::nullopt;
  return 属性基础值范围{static_cast<std::int32_t>(min), static_cast<std::int32_t>(max)};
}

}  // namespace

void 装备::onAwake() {
  fun_读取属性范围();
  fun_加载图片目录();
}

progression::Data_装备数据 装备::fun_随机获取一把装备(int 等级) {
  _品质几率 = ChancePool<progression::装备品质>();
  for (const progression::装备品质 品质 : framework::enumValues<progression::装备品质>()) {
    _品质几率.AddItem(品质, progression::fun_品质权重(品质), true);
  }
  auto& random = runtime().random();
  const auto 类型 = static_cast<progression::装备类型>(
      random.Range(0, static_cast<int>(framework::enumCount<progression::装备类型>())));
  const progression::装备品质 品质 = _品质几率.GetItem();
  return fun_获取一把装备(类型, 品质, 等级);
}

progression::Data_装备数据 装备::fun_获取一把装备(progression::装备类型 类型,
                                                  progression::装备品质 品质, int 等级) {
  std::string 图标 = fun_随机图片(类型);
  auto& random = runtime().random();
  属性掷值 掷值{};
  for (const 属性类型 属性 : framework::enumValues<属性类型>()) {
    const 属性基础值范围& range = fun_属性范围(属性);
    assert(isUsable(range) &&
           "a range the forge cannot roll: set it through the settings, which check it");
    掷值[static_cast<std::size_t>(属性)] = random.Range(range.min, range.maxExclusive);
  }
  return fun_组装装备(类型, 品质, 等级, 掷值, std::move(图标));
}

progression::Data_装备数据 装备::fun_组装装备(progression::装备类型 类型,
                                              progression::装备品质 品质, int 等级,
                                              const 属性掷值& 掷值, std::string 图标) {
  progression::Data_装备数据 piece;
  piece.类型 = 类型;
  piece.品质 = 品质;
  piece.等级 = fun_限制等级(等级);
  piece.图标 = std::move(图标);
  piece.品质颜色 = std::string(progression::fun_品质颜色(品质));
  const std::int32_t 倍率 = piece.等级 * progression::fun_品质倍率(品质);
  std::int32_t 总和 = 0;
  for (const 属性类型 属性 : framework::enumValues<属性类型>()) {
    const std::int32_t roll = 掷值[static_cast<std::size_t>(属性)];
    assert(roll >= 0 && roll <= k最大掷值 && "a roll beyond k最大掷值 overflows the buy price");
    const std::int32_t value = 倍率 * roll;
    piece.属性[属性] = value;
    总和 += value;
  }
  piece.购买价格 = 总和;
  piece.出售价格 = fun_计算出售价格(总和);
  return piece;
}

std::int32_t 装备::fun_限制等级(int 等级) {
  return std::clamp(等级, k最低等级, k最高等级);
}

std::int32_t 装备::fun_计算出售价格(std::int32_t 购买价格) {
  // Single precision on purpose: the price must match the game's float arithmetic.
  const float share = static_cast<float>(购买价格) * 0.05f;
  const auto price = static_cast<std::int32_t>(share);  // truncates toward zero
  // A buy price of 39 gives 1.95, cut to 1; 59 gives 2.95, cut to 2. Whatever falls below 2 sells
  // for 1, even a buy price of 0.
  return price < 2 ? 1 : price;
}

int 装备::fun_计算战力(const 属性字典& 属性) const {
  return fun_计算战力(属性, fun_获取战力除数());
}

int 装备::fun_计算战力(const 属性字典& 属性, int 战力除数) {
  // A divisor of 0 means no power at all rather than a division by zero.
  if (战力除数 == 0) return 0;
  // Summed wide so that large sets cannot wrap around.
  std::int64_t 总和 = 0;
  for (const auto& entry : 属性)
    总和 += entry.second;
  const std::int64_t power = 总和 / 战力除数;
  return static_cast<int>(std::clamp<std::int64_t>(power, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::string 装备::fun_属性范围设置键(属性类型 属性) {
  return std::string(k设置分组) + ".属性基础值_" + framework::enumName(属性) + "_范围";
}

属性基础值范围& 装备::fun_属性范围(属性类型 属性) {
  // Both overloads share the one switch below. Casting const away is allowed because this overload
  // is called on an object that is not const.
  return const_cast<属性基础值范围&>(std::as_const(*this).fun_属性范围(属性));
}

const 属性基础值范围& 装备::fun_属性范围(属性类型 属性) const {
  switch (属性) {
    case 属性类型::生命值:
      return 属性基础值_生命值_范围;
    case 属性类型::攻击力:
      return 属性基础值_攻击力_范围;
    case 属性类型::防御力:
      return 属性基础值_防御力_范围;
    case 属性类型::敏捷力:
      return 属性基础值_敏捷力_范围;
  }
  assert(false && "an attribute outside the four");
  return 属性基础值_生命值_范围;
}

const std::vector<std::string>& 装备::fun_获取图片列表(progression::装备类型 类型) const {
  static const std::vector<std::string> none;
  const auto found = _imagePathDict.find(类型);
  return found == _imagePathDict.end() ? none : found->second;
}

void 装备::fun_读取属性范围() {
  const engine::Settings& settings = runtime().settings();
  // Each attribute is decided on its own: a rejected setting is logged and keeps its present range
  // while the others still load.
  for (const 属性类型 属性 : framework::enumValues<属性类型>()) {
    const std::string key = fun_属性范围设置键(属性);
    const std::optional<nlohmann::json> value = settings.find(key);
    if (!value) continue;  // the default stands
    属性基础值范围& range = fun_属性范围(属性);
    if (const auto parsed = parseRange(*value)) {
      range = *parsed;
    } else {
      engine::log().error(
          "settings {}: expected [min, max] with 0 <= min < max <= {} (max excluded), found {}; "
          "keeping [{}, {}]",
          key, k最大掷值 + 1, value->dump(), range.min, range.maxExclusive);
    }
  }
}

void 装备::fun_加载图片目录() {
  const engine::Resources& resources = runtime().resources();
  const std::string root(k图片根目录);
  const std::vector<std::string> typeFolders = resources.folders(root.substr(0, root.size() - 1));
  for (const progression::装备类型 类型 : framework::enumValues<progression::装备类型>()) {
    const std::string name = framework::enumName(类型);
    const std::string folder = root + name;
    // One picture may ship in several formats; it is still one picture.
    std::vector<std::string> pictures = resources.list(folder);
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    std::vector<std::string>& paths = _imagePathDict[类型];
    paths.clear();
    for (const std::string& picture : pictures)
      paths.push_back(folder + "/" + picture);
    if (paths.empty()) {
      const bool missing =
          std::find(typeFolders.begin(), typeFolders.end(), name) == typeFolders.end();
      engine::log().error("equipment pictures: {} {} under {}; pieces of type {} get no picture",
                          folder, missing ? "is missing" : "holds no pictures",
                          resources.root().string(), name);
    }
  }
}

std::string 装备::fun_随机图片(progression::装备类型 类型) {
  const std::vector<std::string>& paths = fun_获取图片列表(类型);
  if (paths.empty()) return {};  // reported when the catalogue was built
  const int index = runtime().random().Range(0, static_cast<int>(paths.size()));
  return paths[static_cast<std::size_t>(index)];
}

}  // namespace combat
