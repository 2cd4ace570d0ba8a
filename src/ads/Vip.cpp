#include "ads/Vip.h"

#include "ads/广告.h"
#include "ads/窗口_Vip.h"
#include "framework/SavedSystemStorage.h"
#include "progression/物品仓库.h"
#include "progression/货币.h"
#include "ui/UIManager.h"
#include "ui/弹出提示.h"

namespace ads {

std::vector<Data_Vip数据> Vip::fun_默认奖励() {
  return {{领取类型::能量, 100}, {领取类型::灵石, 1000}, {领取类型::丹药, 5}, {领取类型::材料, 50}};
}

// A new record's list is empty by default, so a claim would pay nothing without this. Later
// changes to the default bundle do not reach existing saves, which carry their own list.
Data_Vip存储数据 Vip::firstRunRecord() const {
  Data_Vip存储数据 record;
  record.领取数据 = fun_默认奖励();
  return record;
}

void Vip::fun_Vip() {
  runtime().scheduler().interval(
      1.0, [this](std::int64_t) { fun_计时(); }, lifetime());
}

void Vip::fun_计时() {
  if (!_Data.是否开通 || _Data.是否可领取) return;
  if (_Data.当前时间 < _Data.领取总时间) {
    _Data.当前时间 += 1;
    markChanged();
    if (auto* window = gameui::UIManager::Instance().GetWindow<窗口_Vip>();
        window && window->isShowing()) {
      window->fun_刷新ui();
    }
    return;
  }
  // One tick past the full count: the bundle waits, the window shows it at its next redraw.
  _Data.是否可领取 = true;
  _Data.当前时间 = 0;
  markChanged();
}

void Vip::fun_广告购买() {
  if (_Data.是否开通) return;
  广告::GetInstance().fun_观看广告(
      广告类型::vip,
      [this] {
        _Data.是否开通 = true;
        markChanged();
      },
      [] { gameui::弹出提示::fun_弹出提示("广告播放失败"); });
}

// Meant for a waiting bundle: the flag is cleared here but not tested. Without a cave, pill and
// material entries are passed over while currency is still paid.
void Vip::fun_领取奖励() {
  auto& currency = progression::货币::GetInstance();
  progression::物品仓库* cave = progression::物品仓库::fun_当前();
  for (const Data_Vip数据& entry : _Data.领取数据) {
    switch (entry._领取类型) {
      case 领取类型::能量:
        currency.fun_增减货币(progression::货币类型::能量, entry._领取数量);
        break;
      case 领取类型::灵石:
        currency.fun_增减货币(progression::货币类型::灵石, entry._领取数量);
        break;
      case 领取类型::丹药:
        if (cave) cave->fun_增加随机丹药(entry._领取数量);
        break;
      case 领取类型::材料:
        if (cave) cave->fun_增加随机材料(entry._领取数量);
        break;
    }
  }
  _Data.是否可领取 = false;
  _Data.当前时间 = 0;
  markChanged();
}

}  // namespace ads

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<ads::Vip, ads::Vip::SavedRecord, ads::Vip::kRecordKey>;
