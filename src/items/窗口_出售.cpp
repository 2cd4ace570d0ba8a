#include "items/窗口_出售.h"

#include <memory>
#include <string>

#include "items/窗口_商城.h"
#include "items/窗口_数量选择.h"
#include "platform/ui/List.h"
#include "platform/ui/RichText.h"
#include "ui/UIManager.h"
#include "ui/bindings/PuTongShangChengitem.h"
#include "ui/bindings/Window_ChuShou.h"

namespace items {

void 窗口_出售::initWindow() {
  GameWindow::initWindow();
  _Window_ChuShou = frame();
  _Data = &洞府::GetInstance().库存();
}

void 窗口_出售::onOpened() {
  GameWindow::onOpened();
  fun_刷新列表();
}

void 窗口_出售::fun_刷新列表() {
  if (!_Window_ChuShou) return;  // not opened yet
  ui::List* list = _Window_ChuShou->f_list;
  list->removeChildrenToPool();
  洞府::GetInstance().fun_更新库存物品数据();
  for (const std::shared_ptr<Data_库存数据>& record : *_Data) {
    auto* row = dynamic_cast<Main::PuTongShangChengitem*>(list->addItemFromPool());
    if (!row) continue;
    row->setIcon("Res/物品/" + record->物品数据.图标);
    row->setTitle(record->物品数据.名称);
    row->f_text_出售价格->setText(窗口_商城::k灵石图标 + std::to_string(record->物品数据.出售价格));
    // The row keeps the record alive, so a sale that removes it from the stock is safe.
    row->onClick.set([record] {
      auto* dialog = gameui::UIManager::Instance().ShowWindow<窗口_数量选择>(false);
      dialog->fun_刷新数据(record->物品数据, false);
    });
  }
}

}  // namespace items
