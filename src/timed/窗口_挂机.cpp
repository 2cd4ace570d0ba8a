#include "timed/窗口_挂机.h"

#include <fmt/format.h>

#include "framework/EnumNames.h"
#include "framework/StringExtensions.h"
#include "platform/ui/List.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "timed/挂机.h"
#include "ui/bindings/GuaJiitem.h"
#include "ui/弹出提示.h"

namespace timed {

void 窗口_挂机::initWindow() {
  GameWindow::initWindow();
  _Data = &挂机::GetInstance().数据();
  _uiGuaJi = frame();
  ui::List& list = *_uiGuaJi->f_list;
  list.removeChildrenToPool();
  list.setVirtual();
  list.setItemRenderer([this](int index, ui::Node& row) { fun_渲染列表(index, row); });
  _uiGuaJi->f_text_提示->setText(fmt::format("每{0}秒 产出一次", _Data->总时间));
}

void 窗口_挂机::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::挂机);
  fun_刷新列表();
}

// Safe to call before the first opening, when there is no frame yet. Setting the same count again
// triggers the redraw.
void 窗口_挂机::fun_刷新列表() {
  if (!_uiGuaJi) return;  // not opened yet
  _uiGuaJi->f_list->setNumItems(static_cast<int>(_Data->挂机数据.size()));
}

void 窗口_挂机::fun_渲染列表(int index, ui::Node& row) {
  if (index < 0 || static_cast<std::size_t>(index) >= _Data->挂机数据.size()) return;
  auto* item = dynamic_cast<Main::GuaJiitem*>(&row);
  if (!item) return;
  const Data_挂机数据& producer = _Data->挂机数据[static_cast<std::size_t>(index)];
  const std::string name(framework::enumName(producer.货币类型));
  item->setTitle(name);
  item->setIcon("ui://Main/" + name);
  item->f_text_数量->setText(
      fmt::format("Lv：{0}(产出：{1}【{2}】)", producer.等级, producer.产出数量, name));
  item->f_bar_进度->setMax(_Data->总时间);
  item->f_bar_进度->setValue(_Data->当前时间);
  item->f_text_出售价格->setText(
      fmt::format("<img src='ui://xhsma3veyrvui' width='32' height='32'/>{0}",
                  framework::StringExtensions::FormatWhole(挂机::fun_获取升级价格(producer))));
  // At the top level the button only says so: it looks spent.
  item->f_btn_升级->setGrayed(producer.等级 >= 挂机::k最高等级);
  // A recycled row keeps no earlier producer's handler.
  item->f_btn_升级->onClick.set([this, index] { fun_升级(index); });
}

void 窗口_挂机::fun_升级(int index) {
  switch (挂机::GetInstance().fun_升级(index)) {
    case 挂机::升级结果::最高等级:
      gameui::弹出提示::fun_弹出提示("已经是最高等级了 !");
      break;
    case 挂机::升级结果::灵石不足:
      progression::货币::fun_灵石不足提示();
      break;
    case 挂机::升级结果::完成:
    case 挂机::升级结果::无此产出:
      break;
  }
}

}  // namespace timed
