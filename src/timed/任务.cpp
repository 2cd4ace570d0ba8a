#include "timed/任务.h"

#include <fmt/format.h>

#include <cassert>
#include <utility>

#include "framework/SavedSystemStorage.h"
#include "progression/游戏事件.h"
#include "progression/物品仓库.h"
#include "progression/货币.h"
#include "ui/UIManager.h"
#include "ui/bindings/RenWuitem.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/bindings/ui_Game.h"
#include "ui/弹出提示.h"
#include "ui/浮动提示.h"

namespace timed {

void 任务::onAwake() {
  // Reports come from every system from its scene start on, so the listening starts first.
  progression::游戏事件::GetInstance().任务进度.subscribe(
      lifetime(), [this](progression::任务类型 类型) { return fun_任务进度增加(类型); });
}

void 任务::onStart() {
  _已显示.reset();  // a new panel shows nothing yet
  if (Main::ui_Game* game = gameui::UIManager::Instance().GetPanel<Main::ui_Game>())
    _uiChuYao = game->f_ui_除妖;
  // A fresh game has no task yet: it starts with a slaying chore, and no claim is counted.
  if (!_Data.任务数据.奖励数据) {
    fun_创建任务(progression::任务类型::除妖次数, fun_随机数(kFixedTargetMin, kFixedTargetMax));
  }
  fun_ui初始化();
}

bool 任务::fun_任务进度增加(progression::任务类型 类型) {
  Data_任务数据& task = _Data.任务数据;
  if (类型 == task.任务类型 && !task.是否完成) {
    task.当前数 += 1;
    markChanged();
    if (task.当前数 < task.目标数) {
      fun_ui刷新();
      return false;
    }
    task.当前数 = task.目标数;
    task.是否完成 = true;
  }
  fun_ui刷新();
  return true;
}

void 任务::fun_创建任务(progression::任务类型 类型, int 数量) {
  // The one task object is reused: the claimed task is kept nowhere.
  Data_任务数据& task = _Data.任务数据;
  task.任务类型 = 类型;
  task.目标数 = 数量;
  task.当前数 = 0;
  task.是否完成 = false;
  task.是否领取奖励 = false;
  task.奖励数据.emplace();

  const auto kinds = framework::enumValues<奖励类型>();
  const 奖励类型 kind =
      kinds[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(kinds.size())))];
  const 奖励范围 range = fun_奖励范围(kind);
  (*task.奖励数据)[kind] = fun_随机数(range.min, range.max);
  markChanged();
  fun_ui刷新();
}

void 任务::fun_随机创建任务() {
  const auto types = framework::enumValues<progression::任务类型>();
  const progression::任务类型 type =
      types[static_cast<std::size_t>(runtime().random().Range(0, static_cast<int>(types.size())))];
  fun_创建任务(type, fun_随机数(kRandomTargetMin, kRandomTargetMax));
}

void 任务::fun_领取任务奖励_UI() {
  const Data_任务数据& task = _Data.任务数据;
  if (!task.是否完成 || task.是否领取奖励) {
    gameui::弹出提示::fun_弹出提示("任务还未完成");
    return;
  }
  if (task.奖励数据) {
    for (const auto& [kind, amount] : *task.奖励数据) {
      gameui::浮动提示::fun_添加(fmt::format("奖励：{} : {}", framework::enumName(kind), amount));
    }
  }
  fun_领取任务奖励();
}

void 任务::fun_领取任务奖励() {
  Data_任务数据& task = _Data.任务数据;
  if (task.是否完成 && !task.是否领取奖励) {
    if (task.奖励数据) {
      for (const auto& [kind, amount] : *task.奖励数据)
        fun_发放奖励(kind, amount);
    }
    task.是否领取奖励 = true;
  }

  // The claims made before this one choose the next task: four more chores, then random.
  const int claims = _Data.完成总次数;
  _Data.完成总次数 = claims + 1;
  markChanged();  // the claim, its rewards and the next task in one commit
  switch (claims) {
    case 0:
      fun_创建任务(progression::任务类型::除妖次数, fun_随机数(kFixedTargetMin, kFixedTargetMax));
      break;
    case 1:
      fun_创建任务(progression::任务类型::除妖穿戴装备,
                   fun_随机数(kFixedTargetMin, kFixedTargetMax));
      break;
    case 2:
      fun_创建任务(progression::任务类型::除妖出售装备,
                   fun_随机数(kFixedTargetMin, kFixedTargetMax));
      break;
    case 3:
      fun_创建任务(progression::任务类型::除妖次数, fun_随机数(kFixedTargetMin, kFixedTargetMax));
      break;
    default:
      fun_随机创建任务();
      break;
  }
}

namespace {

progression::物品仓库& fun_仓库() {
  progression::物品仓库* cave = progression::物品仓库::fun_当前();
  assert(cave && "tasks pay pills and materials only in a scene with the cave abode");
  return *cave;
}

}  // namespace

void 任务::fun_发放奖励(奖励类型 类型, int 数量) {
  switch (类型) {
    case 奖励类型::丹药:
      // The whole amount of one kind, not one of each.
      fun_仓库().fun_增加随机丹药(数量);
      break;
    case 奖励类型::材料:
      fun_仓库().fun_增加随机材料(数量);
      break;
    case 奖励类型::能量:
      progression::货币::GetInstance().fun_增减货币(progression::货币类型::能量, 数量);
      break;
    case 奖励类型::灵石:
      progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石, 数量);
      break;
  }
}

任务::奖励范围 任务::fun_奖励范围(奖励类型 类型) {
  switch (类型) {
    case 奖励类型::丹药:
      return {2, 3};
    case 奖励类型::材料:
      return {2, 5};
    case 奖励类型::能量:
      return {2, 9};
    case 奖励类型::灵石:
      return {2, 7};
  }
  assert(false && "every reward kind has its range");
  return {2, 2};
}

int 任务::fun_随机数(int min, int max) {
  return runtime().random().Range(min, max + 1);
}

void 任务::fun_ui初始化() {
  if (_uiChuYao && _uiChuYao->f_btn_任务) {
    _uiChuYao->f_btn_任务->onClick.set([this] { fun_领取任务奖励_UI(); });
  }
  fun_ui刷新();
}

void 任务::fun_ui刷新() {
  if (!_uiChuYao || !_uiChuYao->f_btn_任务) return;  // before the scene has started
  Main::RenWuitem& button = *_uiChuYao->f_btn_任务;
  const Data_任务数据& task = _Data.任务数据;
  const 显示的任务 shown{&button, task.任务类型, task.当前数, task.目标数, task.是否完成};
  if (_已显示 == shown) return;
  _已显示 = shown;
  if (task.是否完成) {
    button.setTitle("点我领取奖励");
  } else {
    button.setTitle(
        fmt::format("{0} :{1}/{2}", framework::enumName(task.任务类型), task.当前数, task.目标数));
  }
  if (button.f_是否完成) button.f_是否完成->setVisible(task.是否完成);
}

}  // namespace timed

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<timed::任务, timed::任务::SavedRecord,
                                      timed::任务::kRecordKey>;
