#include "combat/窗口_套装.h"

#include <cassert>
#include <string>

#include "combat/套装.h"
#include "framework/EnumNames.h"
#include "platform/ui/List.h"
#include "progression/视频广告.h"
#include "ui/bindings/Label_text.h"
#include "ui/弹出提示.h"

namespace combat {

void 窗口_套装::initWindow() {
  GameWindow::initWindow();
  _Data = &套装::GetInstance().套装数据();
  _Window_TaoZhuang = frame();
  _Window_TaoZhuang->f_btn_广告购买->onClick.set([this] { fun_购买(); });
}

void 窗口_套装::onOpened() {
  GameWindow::onOpened();
  fun_ui刷新();
}

void 窗口_套装::fun_ui刷新() {
  if (!_Window_TaoZhuang) return;  // not opened yet
  ui::List* list = _Window_TaoZhuang->f_list;
  list->removeChildrenToPool();
  for (const auto& [type, value] : _Data->_基础属性) {
    ui::Node* row = list->addItemFromPool();
    row->setText(framework::enumName(type) + " ：" + std::to_string(value));
  }
  _Window_TaoZhuang->f_已购买->setVisible(_Data->是否购买);
  // Grey, not hidden: a tap on a bought set still says so.
  _Window_TaoZhuang->f_btn_广告购买->setGrayed(_Data->是否购买);
}

void 窗口_套装::fun_购买() {
  if (_Data->是否购买) {
    gameui::弹出提示::fun_弹出提示("已经购买");
    return;
  }
  progression::视频广告* ads = progression::视频广告::fun_当前();
  assert(ads && "the set window opens only in a scene with the ad system");
  ads->fun_观看广告(
      progression::广告类型::套装,
      [this] {
        套装::GetInstance().fun_购买完成();
        // Shown at once, so the player sees what the video bought.
        fun_ui刷新();
      },
      [] { gameui::弹出提示::fun_弹出提示("广告观看失败"); });
}

}  // namespace combat
