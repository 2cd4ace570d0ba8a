#include "timed/任务.h"

namespace timed {

// Placeholder until the task system lands: no task wants any report.
void 任务::Awake() { SingletonComponent::Awake(); }
void 任务::Start() {}
void 任务::OnApplicationFocus(bool) {}

bool 任务::fun_任务进度增加(任务类型) { return true; }
void 任务::fun_创建任务(任务类型, int) {}
void 任务::fun_随机创建任务() {}
void 任务::fun_领取任务奖励() {}
void 任务::fun_领取任务奖励_UI() {}
void 任务::fun_ui初始化() {}
void 任务::fun_ui刷新() {}
void 任务::fun_加载数据() {}
void 任务::fun_存储数据() const {}

}  // namespace timed
