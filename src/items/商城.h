#pragma once

#include <map>

#include "progression/广告类型.h"

namespace items {

// The shop's special goods: each is paid by watching its rewarded video, grows with every
// watch counted, and brings workers with it. The normal goods are the cave's
// (洞府::fun_购买).
class 商城 {
 public:
  static constexpr int k工人奖励 = 2;  // workers paid with every special good

  // Base amount of each special good, keyed by its ad type; only 灵石 is sold so far.
  static std::map<progression::广告类型, int> fun_特殊商品基础表();
  // Successful views of the special good's video, all time (none without an ad system).
  static int fun_观看次数(progression::广告类型 类型);
  // What the special good of that type pays now: base x (total watches + 1).
  static int fun_特殊商品数量(progression::广告类型 类型);
  // Pays the special good once its video was watched (after the ad system has counted the
  // watch, so one step above what the offer showed) and the workers with it.
  static void fun_领取特殊商品(progression::广告类型 类型);
};

}  // namespace items
