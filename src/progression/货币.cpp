#include "progression/货币.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/RecordBounds.h"
#include "framework/SavedSystemStorage.h"
#include "framework/StringExtensions.h"
#include "platform/engine/DebugLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "progression/游戏事件.h"
#include "progression/统计.h"
#include "ui/InformationBox.h"
#include "ui/UIManager.h"
#include "ui/bindings/Label_icon_text.h"
#include "ui/bindings/ui_DingBu.h"
#include "ui/bindings/ui_Game.h"

namespace progression {

namespace {

// The top bar shows the balance's shortest decimal text, abbreviated: 12340 reads 12.34k.
std::string fun_显示数量(double balance) {
  return framework::StringExtensions::FormatString(balance);
}

}  // namespace

Date_货币数据 货币::firstRunRecord() const {
  Date_货币数据 record;
  record.能量数量 = 10;
  record.灵石数量 = 100;
  return record;
}

void 货币::repairRecord(Date_货币数据& stored) const {
  // A balance is never below 0; a stored one that is (a hand-edited save) starts at 0.
  const auto repair = [](framework::ObservableValue<double>& balance, const char* field) {
    if (balance.Value() >= 0) return;
    engine::log().warn("货币数据: field {} holds {}; a balance starts at 0", field,
                       balance.Value());
    balance = 0;
  };
  repair(stored.能量数量, "能量数量");
  repair(stored.灵石数量, "灵石数量");
}

void 货币::restoreRecord(Date_货币数据 record, bool /*stored*/) {
  // Only the two cells are taken over; the key stays the one this record saves under.
  _货币数据.能量数量 = record.能量数量.Value();
  _货币数据.灵石数量 = record.灵石数量.Value();
}

framework::ObservableValue<double>* 货币::fun_余额(货币类型 type) {
  switch (type) {
    case 货币类型::能量:
      return &_货币数据.能量数量;
    case 货币类型::灵石:
      return &_货币数据.灵石数量;
  }
  return nullptr;
}

bool 货币::fun_增减货币(货币类型 type, double 增减数量) {
  if (std::isinf(增减数量)) {
    // No reward or price is endless; taking it would leave a balance nothing can show or pay.
    engine::log().error("货币: change of {} {} refused as a change of 0", framework::enumName(type),
                        增减数量);
    增减数量 = 0;
  }
  framework::ObservableValue<double>* balance = fun_余额(type);
  if (增减数量 > 0) {
    if (balance) balance->SetValue(balance->Value() + 增减数量);
    if (balance)
      统计::GetInstance().fun_记录(type == 货币类型::灵石 ? 统计类型::获得灵石 : 统计类型::获得能量,
                                   增减数量);
  } else if (增减数量 < 0 && balance) {
    // A price past the largest balance the game keeps (one a count drove out of reach) is
    // unaffordable whatever the balance says.
    if (-增减数量 > framework::kLargestStoredAmount) return false;
    if (!fun_判断货币是否有足够的数量(type, 增减数量)) return false;
    balance->SetValue(std::max(0.0, balance->Value() + 增减数量));
    fun_报告支付(type, -增减数量);
    统计::GetInstance().fun_记录(type == 货币类型::灵石 ? 统计类型::花费灵石 : 统计类型::花费能量,
                                 -增减数量);
  }
  // Zero (or not a number) and other type values change nothing but still count as saved.
  markChanged();
  return true;
}

void 货币::fun_发放兑换奖励(double 能量, double 灵石) {
  if (能量 > 0) fun_增减货币(货币类型::能量, 能量);
  fun_增减货币(货币类型::灵石, 灵石);
}

bool 货币::fun_判断货币是否有足够的数量(货币类型 type, double 数量) {
  const framework::ObservableValue<double>* balance = fun_余额(type);
  return balance && balance->Value() >= std::fabs(数量);
}

void 货币::fun_报告支付(货币类型 type, double paid) {
  // One report per whole unit, at least one; the task says when it wants no more.
  const 任务类型 taskType = type == 货币类型::能量 ? 任务类型::获得能量 : 任务类型::消耗灵石;
  for (double reported = 1;; ++reported) {
    if (游戏事件::fun_报告任务进度(taskType) || paid <= reported) break;
  }
}

void 货币::UI初始化() {
  Main::ui_Game* panel = gameui::UIManager::Instance().GetPanel<Main::ui_Game>();
  _uiDingBu = panel ? panel->f_ui_顶部 : nullptr;
  if (!_uiDingBu) {
    engine::log().warn("货币: no main panel; the top bar is not drawn");
    return;
  }
  _货币数据.能量数量.Subscribe([this](double) { fun_更新能量ui(); }, lifetime());
  _货币数据.灵石数量.Subscribe([this](double) { fun_更新灵石ui(); }, lifetime());

  // Energy cannot be bought from the top bar: its plus button is there but never shows or reacts.
  ui::Button* 能量加号 = _uiDingBu->f_Label_能量->f_btn_加号;
  能量加号->setEnabled(false);
  能量加号->setAlpha(0);
  能量加号->setGrayed(true);

  // The panel may outlive this behaviour (a scene torn down under a kept root).
  _uiDingBu->f_Label_灵石->f_btn_加号->onClick.set([this, alive = lifetime()] {
    if (engine::ownerAlive(alive)) fun_打开商城();
  });
}

void 货币::fun_更新能量ui() {
  if (_uiDingBu) _uiDingBu->f_Label_能量->setTitle(fun_显示数量(_货币数据.能量数量.Value()));
}

void 货币::fun_更新灵石ui() {
  if (_uiDingBu) _uiDingBu->f_Label_灵石->setTitle(fun_显示数量(_货币数据.灵石数量.Value()));
}

void 货币::fun_打开商城() {
  游戏事件::GetInstance().打开商城.raise();
}

void 货币::fun_灵石不足提示(const char* 提示, ui::Window* 提问窗口) {
  std::weak_ptr<ui::Node> asking;
  if (提问窗口) asking = 提问窗口->weak_from_this();
  gameui::InformationBox::Show(提示, [asking] {
    if (auto dialog = asking.lock()) static_cast<ui::Window*>(dialog.get())->hide();
    游戏事件::GetInstance().打开商城.raise();
  });
}

}  // namespace progression

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<progression::货币, progression::货币::SavedRecord,
                                      progression::货币::kRecordKey>;
