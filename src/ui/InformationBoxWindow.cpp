#include "ui/InformationBoxWindow.h"

#include <utility>

#include "platform/ui/Controller.h"
#include "platform/ui/Root.h"
#include "ui/InformationBoxPlacement.h"

namespace gameui {

void InformationBoxWindow::initWindow() {
  GameWindow::initWindow();
  _uiXinXiKuang = content();
  Main::Window_XinXiKuang* box = frame();
  // Confirm in gold, so the answer that acts stands out from the one that backs away.
  box->f_btn_确定->f_c1->setSelectedPage("金");
  box->f_btn_确定->onClick.set([this] { answer(_callBack); });
  box->f_btn_取消->onClick.set([this] { answer(_cancelCallBack); });
}

void InformationBoxWindow::playOpenAnimation() {
  standClearOfTheWindowsUnder();
  GameWindow::playOpenAnimation();
}

void InformationBoxWindow::standClearOfTheWindowsUnder() {
  Main::Window_XinXiKuang* box = frame();
  ui::Root* root = this->root();
  if (!box || !root) return;
  std::vector<ui::Rect> closesUnder;
  for (ui::Window* under : root->windows()) {
    if (under == this) break;
    if (ui::Node* close = under->closeButton(); close && !under->closing() && close->isVisible()) {
      closesUnder.push_back(InformationBoxPlacement::restingRect(*close));
    }
  }
  // The box's own rectangle is its opaque panel.
  const InformationBoxPlacement::Box placed{
      .panel = InformationBoxPlacement::restingRect(*box),
      .close = InformationBoxPlacement::restingRect(*box->f_closeButton),
      .extent = InformationBoxPlacement::restingExtent(*box)};
  const ui::Point shift = InformationBoxPlacement::shift(
      placed, closesUnder, ui::Rect{0, 0, root->width(), root->height()});
  box->setXY(box->x() + shift.x, box->y() + shift.y);
}

void InformationBoxWindow::SetText(const std::string& text, Action callBack,
                                   Action cancelCallBack) {
  _callBack = std::move(callBack);
  _cancelCallBack = std::move(cancelCallBack);
  if (Main::Window_XinXiKuang* box = frame()) box->f_text_conter->setText(text);
}

void InformationBoxWindow::answer(const Action& action) {
  if (closing()) return;
  // Before the box starts to close, so a window the action opens (the shop) comes up
  // while this one still plays its close animation.
  if (action) {
    // The action may show another box or drop its captures; run a copy.
    const Action run = action;
    run();
  }
  hide();
}

}  // namespace gameui
