#include "timed/窗口_聚灵阵.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/EnumNames.h"
#include "framework/StringExtensions.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/ProgressBar.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "timed/聚灵阵.h"
#include "ui/bindings/JuLingZhenItem.h"
#include "ui/弹出提示.h"

namespace timed {

void 窗口_聚灵阵::initWindow() {
  GameWindow::initWindow();
  _Window_JuLingZhen = frame();
  auto& array = 聚灵阵::GetInstance();
  _聚灵阵存储数据 = &array.数据();
  _Data = &array.数据().聚灵阵;

  ui::List& list = *_Window_JuLingZhen->f_list;
  list.setVirtual();
  list.setItemRenderer([this](int index, ui::Node& item) { fun_渲染列表(index, item); });
  _Window_JuLingZhen->f_btn_招募工人->onClick.set([this] { fun_招募工人(); });
  _Window_JuLingZhen->f_btn_时间缩短->onClick.set([this] { fun_缩短时间(); });
}

void 窗口_聚灵阵::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::灵药园);

  fun_进度条刷新();
  fun_刷新ui();
  // Drops a timer left from an earlier opening, so two never drive the bar at once.
  _disposable.dispose();
  // Bound to the array: the bar needs the record, and the window outlives no scene.
  _disposable = engine::Runtime::current().scheduler().interval(
      1.0, [this](std::int64_t) { fun_进度条刷新(); }, 聚灵阵::GetInstance().lifetime());
  _Window_JuLingZhen->f_list->setNumItems(static_cast<int>(_Data->size()));
}

void 窗口_聚灵阵::onCloseAnimationFinished() {
  // The timer runs on through the close animation and stops here; onOpened starts a new one.
  _disposable.dispose();
}

void 窗口_聚灵阵::fun_进度条刷新() {
  // The bar runs on through the coming second, so it is full at the harvest itself
  // (the count goes back to 0 in the same tick that reaches the end).
  ui::ProgressBar& bar = *_Window_JuLingZhen->f_bar_进度;
  bar.setMax(_聚灵阵存储数据->最终丰收时间);
  bar.setValue(_聚灵阵存储数据->当前时间);
  // At 3 of 15 the bar starts at 3 and glides to 4. The min caps the target at the end of the
  // cycle: at 12 when the cycle has just been cut to 10, it aims at 10, not 13.
  bar.tweenValue(std::min(_聚灵阵存储数据->当前时间 + 1, _聚灵阵存储数据->最终丰收时间), 1.0);
}

void 窗口_聚灵阵::fun_刷新ui() {
  const auto& array = 聚灵阵::GetInstance();
  _Window_JuLingZhen->f_label_总工人数->setTitle(
      fmt::format("总工人：{0}", _聚灵阵存储数据->总工人数));
  _Window_JuLingZhen->f_label_剩余工人数->setTitle(
      fmt::format("剩余工人：{0}", array.fun_获取剩余工人数()));
  _Window_JuLingZhen->f_text_出售价格->setText(
      fmt::format("<img src='ui://xhsma3veyrvui' width='32' height='32'/>{0}",
                  framework::StringExtensions::FormatWhole(array.fun_招募工人需要的灵石())));
  _Window_JuLingZhen->f_btn_时间缩短->setGrayed(_聚灵阵存储数据->是否缩短时间);
  _Window_JuLingZhen->f_text_时间->setText(
      fmt::format("当前时间，每{0}秒收获一次", _聚灵阵存储数据->最终丰收时间));
}

void 窗口_聚灵阵::fun_渲染列表(int index, ui::Node& item) {
  auto* row = dynamic_cast<Main::JuLingZhenItem*>(&item);
  // fun_刷新行 indexes the rows without a check, so a bad index has to stop here.
  if (!row || index < 0 || static_cast<std::size_t>(index) >= _Data->size()) return;
  const std::string name = framework::enumName((*_Data)[static_cast<std::size_t>(index)].产出名称);
  row->setIcon("Res/物品/" + name);
  row->f_label_产出->setText(name);
  // A virtual list reuses row objects for other positions, so the handlers are set on every render
  // with the index the row shows now.
  row->f_btn_加->onClick.set([this, index] { fun_增减工人(index, true); });
  row->f_btn_减->onClick.set([this, index] { fun_增减工人(index, false); });
  fun_刷新行(index, *row);
}

void 窗口_聚灵阵::fun_刷新行(int row, Main::JuLingZhenItem& item) {
  const Data_聚灵阵数据& entry = (*_Data)[static_cast<std::size_t>(row)];
  // The total per harvest: 6 per worker with 2 workers shows as x12, the same product that fun_丰收
  // pays.
  item.f_label_产出数量->setText(fmt::format("{0}x{1}", framework::enumName(entry.产出名称),
                                             entry.产出数量 * entry.当前工人数));
  item.f_label_工人数量->setText(std::to_string(entry.当前工人数));
}

void 窗口_聚灵阵::fun_增减工人(int row, bool 是否增加) {
  auto& array = 聚灵阵::GetInstance();
  if (是否增加) {
    if (!array.fun_增加工人(row)) {
      gameui::弹出提示::fun_弹出提示("没有工人了!");
      return;
    }
  } else if (!array.fun_减少工人(row)) {
    return;  // an empty row has nobody to take away
  }
  // Saved by the next harvest tick or at the next focus loss.
  if (auto* item = dynamic_cast<Main::JuLingZhenItem*>(_Window_JuLingZhen->f_list->itemAt(row))) {
    fun_刷新行(row, *item);
  }
  fun_刷新ui();
}

void 窗口_聚灵阵::fun_招募工人() {
  if (!聚灵阵::GetInstance().fun_招募工人()) return;  // the array has shown its message box
  gameui::弹出提示::fun_弹出提示("招募成功!");
  fun_刷新ui();
}

void 窗口_聚灵阵::fun_缩短时间() {
  if (!聚灵阵::GetInstance().fun_缩短时间()) {
    gameui::弹出提示::fun_弹出提示("已经缩短过时间了!");
    return;
  }
  fun_刷新ui();
  fun_进度条刷新();
}

}  // namespace timed
