#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "combat/ChancePool.h"
#include "combat/属性基础值范围.h"
#include "framework/SingletonBehaviour.h"
#include "progression/Data_装备数据.h"
#include "progression/属性类型.h"
#include "progression/装备品质.h"
#include "progression/装备生成器.h"
#include "progression/装备类型.h"

namespace combat {

// The forge: makes random pieces of equipment and rates attribute sets by
// combat power. It keeps no record; the pieces belong to whoever receives them.
class 装备 : public framework::SingletonBehaviour<装备>, public progression::装备生成器 {
 public:
  static constexpr std::int32_t k最低等级 = 1;
  static constexpr std::int32_t k最高等级 = 100;
  // The largest base roll a range may give: at the top level and quality the
  // four attributes and their sum (the buy price) still fit in 32 bits.
  static constexpr std::int32_t k最大掷值 =
      std::numeric_limits<std::int32_t>::max() /
      (k最高等级 * progression::fun_品质倍率(progression::装备品质::神阶) *
       static_cast<std::int32_t>(framework::enumCount<progression::属性类型>()));
  static constexpr std::string_view k图片根目录 = "Res/Weapon/";
  // The ranges' settings: "equipment.属性基础值_生命值_范围": [30, 50], and so on.
  static constexpr std::string_view k设置分组 = "equipment";

  // One base roll per attribute, in 属性类型 order.
  using 属性掷值 = std::array<std::int32_t, framework::enumCount<progression::属性类型>()>;

  // Read from the settings when the forge is created; these are the defaults.
  属性基础值范围 属性基础值_生命值_范围{30, 50};
  属性基础值范围 属性基础值_攻击力_范围{10, 20};
  属性基础值范围 属性基础值_防御力_范围{5, 10};
  属性基础值范围 属性基础值_敏捷力_范围{1, 5};

  progression::Data_装备数据 fun_随机获取一把装备(int 等级) override;
  // A piece of the given type, quality and level with fresh rolls and a random picture of its type.
  progression::Data_装备数据 fun_获取一把装备(progression::装备类型 类型,
                                              progression::装备品质 品质, int 等级);
  // The combat power of an attribute set with the player's divisor.
  int fun_计算战力(const progression::属性字典& 属性) const;

  // The sum of the values divided by the divisor, truncated; 0 for a divisor of 0.
  static int fun_计算战力(const progression::属性字典& 属性, int 战力除数);
  static std::int32_t fun_限制等级(int 等级);
  // 5 % of the buy price in single precision, truncated; never below 1.
  static std::int32_t fun_计算出售价格(std::int32_t 购买价格);
  // The piece those rolls make; every roll must lie in 0 .. k最大掷值.
  static progression::Data_装备数据 fun_组装装备(progression::装备类型 类型,
                                                 progression::装备品质 品质, int 等级,
                                                 const 属性掷值& 掷值, std::string 图标);
  // "equipment.属性基础值_<attribute>_范围".
  static std::string fun_属性范围设置键(progression::属性类型 属性);

  属性基础值范围& fun_属性范围(progression::属性类型 属性);
  const 属性基础值范围& fun_属性范围(progression::属性类型 属性) const;
  // Picture paths of a type, "Res/Weapon/<type>/<picture>"; empty when its folder has none.
  const std::vector<std::string>& fun_获取图片列表(progression::装备类型 类型) const;
  // The pool of the last random draw.
  const ChancePool<progression::装备品质>& 品质几率() const { return _品质几率; }

 protected:
  void onAwake() override;

 private:
  void fun_读取属性范围();
  void fun_加载图片目录();
  std::string fun_随机图片(progression::装备类型 类型);

  std::map<progression::装备类型, std::vector<std::string>> _imagePathDict;
  ChancePool<progression::装备品质> _品质几率;
};

}  // namespace combat
