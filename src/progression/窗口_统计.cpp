#include "progression/窗口_统计.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/StringExtensions.h"
#include "platform/ui/List.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "ui/bindings/TongJiItem.h"

namespace progression {

void 窗口_统计::initWindow() {
  GameWindow::initWindow();
  _tongJi = frame();
}

void 窗口_统计::onOpened() {
  GameWindow::onOpened();
  fun_刷新();
}

std::string 窗口_统计::fun_数值文本(统计类型 类型, double 值) {
  if (类型 == 统计类型::游戏时间 || 类型 == 统计类型::离线时间) {
    // Seconds are cut to whole minutes first: 3725 gives 62 minutes, shown as 1小时2分.
    const long long minutes = static_cast<long long>(值) / 60;
    return fmt::format("{}小时{}分", minutes / 60, minutes % 60);
  }
  return framework::StringExtensions::FormatString(fmt::format("{:.0f}", 值));
}

void 窗口_统计::fun_刷新() {
  if (!_tongJi) return;
  const auto& statistics = 统计::GetInstance();
  // One row a statistic, in a list that scrolls when they outgrow the frame.
  ui::List& list = *_tongJi->f_list_统计;
  list.removeChildrenToPool();
  for (统计类型 类型 : framework::enumValues<统计类型>()) {
    double 值 = statistics.fun_获取(类型);
    // The level reached before statistics were kept counts too.
    if (类型 == 统计类型::最高等级)
      值 = std::max(值, static_cast<double>(玩家::GetInstance().玩家数据().等级.Value()));
    auto* row = dynamic_cast<Main::TongJiItem*>(list.addItemFromPool());
    if (!row) continue;
    row->f_text_名称->setText(std::string(framework::enumName(类型)));
    row->f_text_数值->setText(fun_数值文本(类型, 值));
  }
}

}  // namespace progression
