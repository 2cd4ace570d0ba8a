/*
 * Fills two text fields, names in one and values in the other, from a single pass over the
 * statistic types each time the window opens.
 */
#include "progression/窗口_统计.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/StringExtensions.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "progression/统计.h"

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
  std::string names, values;
  // Both strings must gain exactly one line per pass, or the values slip out of step with their
  // names.
  for (统计类型 类型 : framework::enumValues<统计类型>()) {
    double 值 = statistics.fun_获取(类型);
    // The level reached before statistics were kept counts too.
    if (类型 == 统计类型::最高等级)
      值 = std::max(值, static_cast<double>(玩家::GetInstance()._玩家数据.等级.Value()));
    names += std::string(framework::enumName(类型)) + "\n";
    values += fun_数值文本(类型, 值) + "\n";
  }
  _tongJi->f_text_名称->setText(names);
  _tongJi->f_text_数值->setText(values);
}

}  // namespace progression
