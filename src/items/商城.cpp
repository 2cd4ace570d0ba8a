#include "items/商城.h"

#include "progression/游戏事件.h"
#include "progression/视频广告.h"
#include "progression/货币.h"

namespace items {

std::map<progression::广告类型, int> 商城::fun_特殊商品基础表() {
  return {{progression::广告类型::灵石, 1000}};
}

int 商城::fun_观看次数(progression::广告类型 类型) {
  const progression::视频广告* ads = progression::视频广告::fun_当前();
  return ads ? ads->fun_总次数(类型) : 0;
}

int 商城::fun_特殊商品数量(progression::广告类型 类型) {
  const auto table = fun_特殊商品基础表();
  const auto base = table.find(类型);
  if (base == table.end()) return 0;
  return base->second * (fun_观看次数(类型) + 1);
}

void 商城::fun_领取特殊商品(progression::广告类型 类型) {
  const int amount = fun_特殊商品数量(类型);
  if (类型 == progression::广告类型::灵石)
    progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, amount);
  progression::游戏事件::GetInstance().获得工人.raise(k工人奖励);
}

}  // namespace items
