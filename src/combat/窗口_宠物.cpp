#include "combat/窗口_宠物.h"

#include <fmt/format.h>

#include <string>

#include "combat/宠物.h"
#include "framework/EnumNames.h"
#include "framework/StringExtensions.h"
#include "platform/ui/Controller.h"
#include "platform/ui/List.h"
#include "platform/ui/RichText.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "ui/弹出提示.h"

namespace combat {

namespace {

constexpr int k已解锁页 = 0;
constexpr int k未解锁页 = 1;
constexpr const char* k价格前缀 = "<img src='ui://xhsma3veyrvui' width='32' height='32'/>灵石：";

}  // namespace

void 窗口_宠物::initWindow() {
  GameWindow::initWindow();
  _Data = &宠物::GetInstance().宠物数据();
  _Window_ChongWu = frame();
  _Window_ChongWu->f_btn_升级->onClick.set([this] { fun_升级解锁(); });
  _Window_ChongWu->f_btn_未解锁->onClick.set([this] { fun_升级解锁(); });
}

void 窗口_宠物::onOpened() {
  GameWindow::onOpened();
  fun_刷新ui();
}

void 窗口_宠物::fun_升级解锁() {
  switch (宠物::GetInstance().fun_升级解锁()) {
    case 宠物::升级结果::最高等级:
      gameui::弹出提示::fun_弹出提示("已经是最高等级");
      return;
    case 宠物::升级结果::灵石不足:
      progression::货币::fun_灵石不足提示();
      return;
    case 宠物::升级结果::完成:
      fun_刷新ui();
      return;
  }
}

void 窗口_宠物::fun_刷新ui() {
  if (!_Window_ChongWu) return;  // not opened yet
  _Window_ChongWu->f_c1->setSelectedIndex(_Data->是否解锁 ? k已解锁页 : k未解锁页);
  _Window_ChongWu->f_text_升级消耗->setText(
      k价格前缀 + framework::StringExtensions::FormatWhole(宠物::GetInstance().fun_获取升级价格()));
  _Window_ChongWu->f_btn_升级->setGrayed(_Data->_等级 >= 宠物::k最高等级);
  ui::List* list = _Window_ChongWu->f_list;
  list->removeChildrenToPool();
  _Window_ChongWu->setTitle(fmt::format("宠物Lv{0}", _Data->_等级));
  for (const auto& [type, value] : _Data->_基础属性) {
    ui::Node* row = list->addItemFromPool();
    row->setText(fmt::format("{0}：{1}", framework::enumName(type), value));
  }
}

}  // namespace combat
