#pragma once

#include "framework/ObservableValue.h"
#include "framework/SavedSystem.h"
#include "progression/Data_货币数据.h"
#include "progression/货币类型.h"

namespace Main {
class ui_DingBu;
}
namespace ui {
class Window;
}

namespace progression {

// The currency system: every payment and reward of the game goes through it.
class 货币 : public framework::SavedSystem<货币, Date_货币数据, "货币数据"> {
 public:
  const Date_货币数据& 货币数据() const { return _货币数据; }
  // The main panel's top bar it shows the balances on (none before it is bound).
  const Main::ui_DingBu* 顶部栏() const { return _uiDingBu; }

  // Adds a positive amount; pays a negative one unless the balance does not cover it or it
  // passes the largest balance the game keeps (false, nothing changed, nothing saved). A
  // payment made reports task progress once per whole unit paid (at least once); a refused
  // one reports nothing. Every accepted call marks the record changed.
  bool fun_增减货币(货币类型 type, double 增减数量);
  // A redeemed code's reward: its energy (when it gives any) and its spirit stones.
  void fun_发放兑换奖励(double 能量, double 灵石);
  // True when the balance covers |数量|; a test only, so it reports nothing.
  bool fun_判断货币是否有足够的数量(货币类型 type, double 数量);

  // Binds the top bar of the main panel: both amounts and their plus buttons.
  void UI初始化();
  void fun_更新能量ui();
  void fun_更新灵石ui();

  // The spirit-stone plus button's action: asks for the shop window (游戏事件::打开商城).
  void fun_打开商城();

  static constexpr const char* k灵石不足 = "灵石不足，前往商店购买灵石";
  // What every payment short of spirit stones shows: a message box whose confirm asks for
  // the shop (游戏事件::打开商城). `提问窗口`, a dialog over the shop that asked, closes when
  // the player goes: the shop would otherwise come forward and hide it.
  static void fun_灵石不足提示(const char* 提示 = k灵石不足, ui::Window* 提问窗口 = nullptr);

 protected:
  Date_货币数据 savedRecord() const override { return _货币数据; }
  void restoreRecord(Date_货币数据 record, bool stored) override;
  Date_货币数据 firstRunRecord() const override;
  void repairRecord(Date_货币数据& stored) const override;
  void onStart() override { UI初始化(); }

 private:
  Date_货币数据 _货币数据;
  Main::ui_DingBu* _uiDingBu = nullptr;
  // The balance cell of a currency, or none for a value outside the two currencies.
  framework::ObservableValue<double>* fun_余额(货币类型 type);
  // Task progress of a payment made: 消耗灵石 for spirit stones, 获得能量 for energy.
  void fun_报告支付(货币类型 type, double paid);
};

}  // namespace progression

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<progression::货币, progression::货币::SavedRecord,
                                             progression::货币::kRecordKey>;
