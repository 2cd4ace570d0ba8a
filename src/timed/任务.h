#pragma once

#include <string>

#include "framework/SingletonComponent.h"
#include "timed/Data_任务存储数据.h"
#include "timed/任务类型.h"

namespace Main {
class ui_ChuYao;
}

namespace timed {

// One task at a time, shown on the slaying panel's task button.
class 任务 : public framework::SingletonComponent<任务> {
 public:
  Data_任务存储数据 _Data;
  const std::string key = "任务数据";
  Main::ui_ChuYao* _uiChuYao = nullptr;

  // Reports one action. True when further reports of the same batch would change
  // nothing: the task is of another type, already complete, or just completed.
  bool fun_任务进度增加(任务类型 类型);

  void fun_创建任务(任务类型 类型, int 数量);
  void fun_随机创建任务();
  void fun_领取任务奖励();
  void fun_领取任务奖励_UI();
  void fun_ui初始化();
  void fun_ui刷新();
  void fun_加载数据();
  void fun_存储数据() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace timed
