#include "items/炼丹.h"

#include <cstdint>
#include <string>
#include <utility>

#include "framework/EnumNames.h"
#include "framework/SavedSystemStorage.h"
#include "items/洞府.h"
#include "items/窗口_炼丹.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "ui/UIManager.h"
#include "ui/bindings/btn_icon_text.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/bindings/ui_Game.h"
#include "ui/日志.h"

namespace items {

void 炼丹::onStart() {
  fun_初始化炼丹数据();
  fun_炼制丹药();
}

Data_炼丹数据 炼丹::fun_创建配方(丹药大全 pill) {
  const int k = static_cast<int>(pill) + 1;
  Data_炼丹数据 recipe;
  recipe.丹药 = pill;
  recipe.耗时 = 5 * k;
  recipe.产出数量 = 1;
  recipe.dict_材料 = {{材料大全::灵果, 6 * k}, {材料大全::灵草, 3 * k}, {材料大全::灵芝, k}};
  return recipe;
}

void 炼丹::fun_初始化炼丹数据() {
  _炼丹数据.clear();
  for (const 丹药大全 pill : framework::enumValues<丹药大全>())
    _炼丹数据.push_back(fun_创建配方(pill));
  _Data.炼丹数据 = _炼丹数据;
}

void 炼丹::fun_炼制丹药() {
  // Drops a tick already running, so a second call cannot make time pass twice as fast.
  _炼丹计时.dispose();
  _炼丹计时 = runtime().scheduler().interval(
      1.0, [this](std::int64_t) { fun_炼丹计时(); }, lifetime());
}

void 炼丹::fun_炼丹计时() {
  if (!_Data.当前炼丹 || !fun_是否解锁()) return;
  if (!_Data.是否在炼丹) {
    if (_Data.当前时间 != 0) markChanged();
    _Data.当前时间 = 0;
    fun_刷新窗口();
    return;
  }
  if (!_Data.是否扣费 && !fun_扣除材料()) {
    fun_刷新窗口();
    return;  // time waits until the stock allows the batch
  }
  const Data_炼丹数据& recipe = *_Data.当前炼丹;
  _Data.当前时间 += 1;
  markChanged();
  if (_Data.当前时间 >= recipe.耗时) {
    _Data.dict_丹药箱[recipe.丹药] += recipe.产出数量;
    progression::统计::GetInstance().fun_记录(progression::统计类型::炼制丹药, recipe.产出数量);
    gameui::日志::GetInstance().fun_添加日志("炼制了" + framework::enumName(recipe.丹药));
    fun_显示红点(true);
    _Data.是否扣费 = false;
    _Data.是否在炼丹 = _Data.是否一直炼制;
    _Data.当前时间 = 0;
    progression::游戏事件::fun_报告任务进度(progression::任务类型::炼丹次数);
  }
  fun_刷新窗口();
}

bool 炼丹::fun_扣除材料() {
  auto& cave = 洞府::GetInstance();
  const 配方材料表& materials = _Data.当前炼丹->dict_材料;
  for (const auto& [material, amount] : materials) {
    if (!cave.fun_是否有足够的物品(framework::enumName(material), amount)) {
      if (!_Data.是否材料不足) markChanged();
      _Data.是否扣费 = false;
      _Data.是否材料不足 = true;
      return false;
    }
  }
  for (const auto& [material, amount] : materials)
    cave.fun_增减物品(material, -amount);
  // The materials and the paid flag go into the same commit.
  _Data.是否扣费 = true;
  _Data.是否材料不足 = false;
  markChanged();
  return true;
}

void 炼丹::fun_添加炼丹任务(const Data_炼丹数据& recipe) {
  if (_Data.是否在炼丹) return;
  _Data.当前炼丹 = recipe;
  markChanged();
}

炼丹::选择 炼丹::fun_选择配方(int index) {
  if (_Data.是否在炼丹) return {选择结果::正在炼丹};
  if (index < 0 || static_cast<std::size_t>(index) >= _Data.炼丹数据.size())
    return {选择结果::无此配方};
  const Data_炼丹数据& recipe = _Data.炼丹数据[static_cast<std::size_t>(index)];
  const auto& cave = 洞府::GetInstance();
  选择 outcome{选择结果::已选择};
  for (const auto& [material, amount] : recipe.dict_材料) {
    if (!cave.fun_是否有足够的物品(framework::enumNameView(material), amount))
      outcome.缺少.emplace_back(material, amount);
  }
  if (!outcome.缺少.empty()) {
    outcome.结果 = 选择结果::材料不足;
    return outcome;
  }
  fun_添加炼丹任务(recipe);
  return outcome;
}

炼丹::开始结果 炼丹::fun_可否开始() const {
  if (!_Data.当前炼丹) return 开始结果::未选配方;
  if (_Data.是否在炼丹) return 开始结果::正在炼丹;
  return 开始结果::开始;
}

炼丹::开始结果 炼丹::fun_开始炼丹() {
  const 开始结果 allowed = fun_可否开始();
  if (allowed != 开始结果::开始) return allowed;
  _Data.是否在炼丹 = true;
  _Data.是否扣费 = false;
  _Data.当前时间 = 0;
  markChanged();
  return 开始结果::开始;
}

炼丹::开始结果 炼丹::fun_一直炼丹() {
  const 开始结果 allowed = fun_可否开始();
  if (allowed != 开始结果::开始) return allowed;
  _Data.是否一直炼制 = true;
  return fun_开始炼丹();
}

void 炼丹::fun_停止炼丹() {
  _Data.当前时间 = 0;
  _Data.是否在炼丹 = false;
  _Data.是否扣费 = false;
  _Data.是否材料不足 = false;
  _Data.是否一直炼制 = false;
  markChanged();
}

void 炼丹::fun_取丹() {
  auto& cave = 洞府::GetInstance();
  for (const auto& [pill, count] : _Data.dict_丹药箱)
    cave.fun_增减物品(pill, count);
  fun_显示红点(false);
  _Data.dict_丹药箱.clear();
  markChanged();
}

void 炼丹::fun_显示红点(bool visible) {
  Main::ui_Game* game = gameui::UIManager::Instance().GetPanel<Main::ui_Game>();
  if (!game || !game->f_ui_除妖 || !game->f_ui_除妖->f_btn_炼丹) return;
  if (ui::Image* dot = game->f_ui_除妖->f_btn_炼丹->f_image_红点) dot->setVisible(visible);
}

bool 炼丹::fun_是否解锁() const {
  return progression::玩家::GetInstance().fun_是否解锁(k功能);
}

void 炼丹::fun_刷新窗口() {
  窗口_炼丹* window = gameui::UIManager::Instance().GetWindow<窗口_炼丹>();
  if (window && window->isShowing()) window->fun_刷新UI();
}

}  // namespace items

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<items::炼丹, items::炼丹::SavedRecord,
                                      items::炼丹::kRecordKey>;
