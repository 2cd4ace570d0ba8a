#pragma once

#include "items/Data_炼丹存储数据.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_LianDan.h"

namespace ui {
class Node;
}

namespace items {

// The alchemy window: the eleven recipes, the selected pill with its materials and the
// batch's bar, the materials in stock, and the buttons to refine once, refine on, collect
// the pill box and cancel. The alchemy tick refreshes it every second while it shows.
class 窗口_炼丹 : public gameui::GameWindow<Main::ui_LianDan> {
 public:
  const Data_炼丹存储数据* _Data = nullptr;         // the alchemy record, shared
  Main::Window_LianDan* _Window_LianDan = nullptr;  // the frame
  库存列表 _库存数据;                               // the materials in stock as last fetched

  void fun_刷新UI();
  // A tap on the recipe at that position of the recipe list.
  void 点击需要炼制的丹药(int index);
  void 炼制();
  void 一直炼制();
  void 取丹();
  void 取消炼制();

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  void fun_渲染药材列表(int index, ui::Node& item);
  void fun_渲染库存列表(int index, ui::Node& item);
  // The toast for a start the furnace refused.
  static void fun_提示未开始(炼丹::开始结果 result, const char* 已在炼丹);
};

}  // namespace items
