#include "items/窗口_洞府.h"

#include <string>

#include "items/洞府.h"
#include "items/窗口_出售.h"
#include "items/窗口_商城.h"
#include "platform/ui/List.h"
#include "platform/ui/Text.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "ui/UIManager.h"
#include "ui/bindings/DongFuitem.h"
#include "ui/bindings/Window_DongFu.h"
#include "ui/弹出提示.h"

namespace items {

void 窗口_洞府::initWindow() {
  GameWindow::initWindow();
  _uiDongFu = frame();
  ui::List* list = _uiDongFu->f_list;
  list->removeChildrenToPool();
  list->setVirtual();
  list->setItemRenderer([this](int index, ui::Node& item) { fun_渲染列表(index, item); });
  list->setNumItems(_data.size());
  _uiDongFu->f_btn_购买->onClick.set(
      [] { gameui::UIManager::Instance().ShowWindow<窗口_商城>(false); });
  _uiDongFu->f_btn_出售->onClick.set([this] {
    if (_data.empty()) {
      gameui::弹出提示::fun_弹出提示("当前没有物品可以出售");
      return;
    }
    gameui::UIManager::Instance().ShowWindow<窗口_出售>(false);
  });
  // The cave refreshes the stacks after every addition, but only while they are showing.
  洞府::GetInstance().fun_设置库存窗口刷新(
      [this] {
        if (isShowing()) fun_刷新库存列表();
      },
      _alive);
}

void 窗口_洞府::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::洞府);
  fun_刷新库存列表();
}

void 窗口_洞府::fun_刷新库存列表() {
  if (!_uiDongFu) return;  // not opened yet
  _data = 洞府::GetInstance().fun_分割库存();
  _uiDongFu->f_list->setNumItems(_data.size());
}

void 窗口_洞府::fun_渲染列表(int index, ui::Node& item) {
  if (index < 0 || index >= _data.size()) return;
  const Data_库存数据 stack = _data[index];
  item.setIcon("Res/物品/" + stack.物品数据.图标);
  item.setText(stack.物品数据.名称);
  if (auto* row = dynamic_cast<Main::DongFuitem*>(&item))
    row->f_text_数量->setText(std::to_string(stack.数量.Value()));
}

}  // namespace items
