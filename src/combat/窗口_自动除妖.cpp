#include "combat/窗口_自动除妖.h"

#include <cassert>

#include "combat/除妖.h"
#include "framework/EnumNames.h"
#include "platform/ui/Button.h"
#include "ui/bindings/Window_ZiDongChuYao.h"

namespace combat {

void 窗口_自动除妖::initWindow() {
  GameWindow::initWindow();
  _Data = &除妖::GetInstance().除妖数据();
  mWindow_ziDongChuYao = frame();
  for (const 自动出售类型 品质 : framework::enumValues<自动出售类型>()) {
    ui::Button* toggle = fun_品质按钮(品质);
    // The toggle has already changed its state when the handler runs.
    toggle->onClick.set(
        [品质, toggle] { 除妖::GetInstance().fun_设置自动出售(品质, toggle->selected()); });
  }
  ui::Button* keepStronger = mWindow_ziDongChuYao->f_btn_战力高于当前装备不出售;
  keepStronger->onClick.set([keepStronger] {
    除妖::GetInstance().fun_设置战力高于当前装备不出售(keepStronger->selected());
  });
  // Auto slaying has no switch of its own for the player: shown as stored, never seen or used.
  ui::Button* autoSlaying = mWindow_ziDongChuYao->f_btn_自动除妖;
  autoSlaying->setEnabled(false);
  autoSlaying->setAlpha(0);
  autoSlaying->setGrayed(true);
}

void 窗口_自动除妖::onOpened() {
  GameWindow::onOpened();
  fun_刷新ui();
}

void 窗口_自动除妖::fun_刷新ui() {
  if (!_Data || !mWindow_ziDongChuYao) return;
  for (const 自动出售类型 品质 : framework::enumValues<自动出售类型>()) {
    // Looked up with find so that a mere refresh adds no entries; a quality the record lacks shows
    // as off.
    const auto entry = _Data->自动出售类型列表.find(品质);
    fun_品质按钮(品质)->setSelected(entry != _Data->自动出售类型列表.end() && entry->second);
  }
  mWindow_ziDongChuYao->f_btn_战力高于当前装备不出售->setSelected(_Data->战力高于当前装备不出售);
  mWindow_ziDongChuYao->f_btn_自动除妖->setSelected(_Data->是否自动除妖);
}

ui::Button* 窗口_自动除妖::fun_品质按钮(自动出售类型 品质) const {
  Main::Window_ZiDongChuYao* window = mWindow_ziDongChuYao;
  assert(window && "the toggles exist once the window has been initialised");
  switch (品质) {
    case 自动出售类型::凡阶:
      return window->f_btn_凡阶;
    case 自动出售类型::黄阶:
      return window->f_btn_黄阶;
    case 自动出售类型::玄阶:
      return window->f_btn_玄阶;
    case 自动出售类型::地阶:
      return window->f_btn_地阶;
    case 自动出售类型::天阶:
      return window->f_btn_天阶;
    case 自动出售类型::神阶:
      return window->f_btn_神阶;
  }
  // Without asserts, a value outside the enum gets the first grade's toggle, so callers receive a
  // button rather than null.
  assert(false && "a quality outside the six grades");
  return window->f_btn_凡阶;
}

}  // namespace combat
