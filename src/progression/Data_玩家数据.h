#pragma once

#include <map>
#include <string>

#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"
#include "progression/Data_功能开启.h"
#include "progression/Data_装备数据.h"
#include "progression/功能类型.h"
#include "progression/属性类型.h"
#include "progression/装备类型.h"

namespace progression {

using 装备栏字典 = std::map<装备类型, Data_装备数据>;
using 功能开启表 = std::map<功能类型, Data_功能开启>;

// The player's record, saved whole under "玩家数据". Other systems write into it
// directly (unlock flags, pet and set attributes) and rely on the player's next save.
struct Data_玩家数据 {
  framework::ObservableValue<int> 等级{1};
  framework::ObservableValue<int> 经验值{0};
  framework::ObservableValue<int> 下一等级经验值{100};
  framework::ObservableValue<bool> 是否需要突破{false};
  属性字典 玩家属性{{属性类型::生命值, 100},
                    {属性类型::攻击力, 10},
                    {属性类型::防御力, 5},
                    {属性类型::敏捷力, 1}};
  int 当前等级突破几率 = 95;
  int 实际突破几率 = 95;
  属性字典 宠物属性;
  属性字典 套装属性;
  装备栏字典 装备栏;
  装备栏字典 临时数据;  // kept in the record; nothing uses it
  功能开启表 功能开启;

  XIANTU_RECORD_FIELDS(等级, 经验值, 下一等级经验值, 是否需要突破, 玩家属性, 当前等级突破几率,
                       实际突破几率, 宠物属性, 套装属性, 装备栏, 临时数据, 功能开启);
};

}  // namespace progression

namespace framework {

template <class>
struct JsonCodec;
// The unlock table has a JSON form of its own (progression/功能开启表Codec.h): whatever stores
// or reads the record includes it.
template <>
struct JsonCodec<progression::功能开启表>;

}  // namespace framework
