#pragma once

#include <optional>
#include <string>

#include "framework/SavedSystem.h"
#include "progression/任务类型.h"
#include "timed/Data_任务存储数据.h"
#include "timed/奖励类型.h"

namespace Main {
class RenWuitem;
class ui_ChuYao;
}  // namespace Main

namespace timed {

// One task at a time, shown on the slaying panel's task button. The first five
// tasks are slaying chores in a fixed order, every later one is random.
class 任务 : public framework::SavedSystem<任务, Data_任务存储数据, "任务数据"> {
 public:
  const Data_任务存储数据& 数据() const { return _Data; }
  Main::ui_ChuYao* _uiChuYao = nullptr;

  // Inclusive target ranges: the first five tasks, and the random ones after them.
  static constexpr int kFixedTargetMin = 3;
  static constexpr int kFixedTargetMax = 5;
  static constexpr int kRandomTargetMin = 3;
  static constexpr int kRandomTargetMax = 12;

  // Reports one action. True when further reports of the same batch would change
  // nothing: the task is of another type, already complete, or just completed.
  // Does not save; progress is saved when the application loses focus.
  bool fun_任务进度增加(progression::任务类型 类型);

  // Overwrites the current task with a new one of that type and target, and draws its reward.
  void fun_创建任务(progression::任务类型 类型, int 数量);
  void fun_随机创建任务();
  // Pays the reward when it is due, counts the claim and creates the next task.
  void fun_领取任务奖励();
  // The task button's click: refuses with a toast while the task runs, else shows the
  // reward lines and claims.
  void fun_领取任务奖励_UI();
  void fun_ui初始化();
  void fun_ui刷新();

  // The inclusive range a reward amount of that kind is drawn from.
  struct 奖励范围 {
    int min;
    int max;
  };
  static 奖励范围 fun_奖励范围(奖励类型 类型);

 protected:
  Data_任务存储数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_任务存储数据 record, bool /*stored*/) override {
    _Data = std::move(record);
  }
  void onAwake() override;
  void onStart() override;

 private:
  Data_任务存储数据 _Data;
  // What the button shows: every slaying and sale asks for a refresh, and the text is
  // made again only when the task has moved.
  struct 显示的任务 {
    const Main::RenWuitem* button;
    progression::任务类型 type;
    int current;
    int target;
    bool complete;
    bool operator==(const 显示的任务&) const = default;
  };
  std::optional<显示的任务> _已显示;

  void fun_发放奖励(奖励类型 类型, int 数量);
  int fun_随机数(int min, int max);  // inclusive
};

}  // namespace timed

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<timed::任务, timed::任务::SavedRecord,
                                             timed::任务::kRecordKey>;
