#pragma once

#include "framework/Event.h"
#include "framework/SingletonBehaviour.h"
#include "progression/任务类型.h"
#include "progression/功能类型.h"

namespace progression {

// What a system tells the systems above it, which subscribe at their scene start. Game
// folders depend one way only (see docs/architecture.md); these events carry the news the
// other way without an include.
class 游戏事件 : public framework::SingletonBehaviour<游戏事件> {
 public:
  // A player action a task may count; the task system answers true when the current
  // task wants no more reports of it.
  framework::Event<任务类型> 任务进度;
  // A feature's window has opened: its "new" red dot goes (the buttons redraw at once
  // when the second value is true, at their next refresh otherwise).
  framework::Event<功能类型, bool> 功能确认;
  // The player gained a level (the gates are tested again).
  framework::Event<int> 升级;
  // The shop is asked for (the spirit-stone plus button).
  framework::Event<> 打开商城;
  // The settings window has closed (the slaying cycle picks up again).
  framework::Event<> 设置窗口关闭;
  // The shop's video granted workers to the spirit-gathering array.
  framework::Event<int> 获得工人;

  // Without a task system (a scene without one) nobody wants reports: true at once.
  // The window of a feature acknowledges its red dot.
  static void fun_确认功能(功能类型 功能, bool 刷新 = true) {
    GetInstance().功能确认.raise(功能, 刷新);
  }

  static bool fun_报告任务进度(任务类型 类型) {
    auto& events = GetInstance();
    return !events.任务进度.hasSubscribers() || events.任务进度.raise(类型);
  }
};

}  // namespace progression
