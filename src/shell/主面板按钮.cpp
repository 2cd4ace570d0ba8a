#include "shell/主面板按钮.h"

#include <cassert>

#include "ads/窗口_Vip.h"
#include "combat/窗口_套装.h"
#include "combat/窗口_宠物.h"
#include "combat/窗口_自动除妖.h"
#include "combat/窗口_除魔.h"
#include "framework/EnumNames.h"
#include "items/窗口_商城.h"
#include "items/窗口_抽奖.h"
#include "items/窗口_洞府.h"
#include "items/窗口_炼丹.h"
#include "progression/窗口_突破.h"
#include "progression/窗口_设置.h"
#include "timed/窗口_历练.h"
#include "timed/窗口_挂机.h"
#include "timed/窗口_聚灵阵.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_Game.h"

namespace shell {

namespace {

using progression::功能类型;

template <class Window>
std::function<void()> 打开窗口() {
  return [] { gameui::UIManager::Instance().ShowWindow<Window>(false); };
}

// Button stays a template parameter because the dot is a member of the concrete button type, not
// of ui::Button.
template <class Button>
主面板按钮 带门槛(功能类型 功能, Button* button, std::function<void()> open) {
  assert(button && "the main panel's package item lost a feature button");
  return {功能, button, button->f_image_红点, std::move(open)};
}

// A gated button without a "new" dot.
template <class Button>
主面板按钮 只置灰(功能类型 功能, Button* button, std::function<void()> open) {
  assert(button && "the main panel's package item lost a feature button");
  return {功能, button, nullptr, std::move(open)};
}

// The empty gate marks the button as always open, so no feature type has to be invented for it.
template <class Button>
主面板按钮 不带门槛(Button* button, std::function<void()> open) {
  assert(button && "the main panel's package item lost a button");
  return {std::nullopt, button, nullptr, std::move(open)};
}

}  // namespace

// The rows hold plain pointers into the panel, so the panel must outlive them. Its four sections
// are dereferenced at once and must already exist.
std::vector<主面板按钮> 主面板按钮::fun_主面板按钮表(Main::ui_Game& panel,
                                                     std::function<void()> 打开加群) {
  auto& 底部 = *panel.f_ui_底部;
  auto& 顶部 = *panel.f_ui_顶部;
  auto& 除妖 = *panel.f_ui_除妖;
  auto& 特殊栏 = *panel.f_ui_玩家->f_特殊栏;

  // ---- The table of what each main-panel button opens. ----
  return {
      带门槛(功能类型::洞府, 底部.f_btn_洞府, 打开窗口<items::窗口_洞府>()),
      带门槛(功能类型::副本, 底部.f_btn_历练, 打开窗口<timed::窗口_历练>()),
      带门槛(功能类型::精怪, 底部.f_btn_除魔, 打开窗口<combat::窗口_除魔>()),
      带门槛(功能类型::灵药园, 底部.f_btn_聚灵阵, 打开窗口<timed::窗口_聚灵阵>()),
      带门槛(功能类型::商城, 顶部.f_btn_商城, 打开窗口<items::窗口_商城>()),
      带门槛(功能类型::挂机, 除妖.f_btn_挂机, 打开窗口<timed::窗口_挂机>()),
      带门槛(功能类型::抽奖, 除妖.f_btn_抽奖, 打开窗口<items::窗口_抽奖>()),
      带门槛(功能类型::炼丹, 除妖.f_btn_炼丹, 打开窗口<items::窗口_炼丹>()),
      只置灰(功能类型::自动除妖, 除妖.f_btn_自动除妖, 打开窗口<combat::窗口_自动除妖>()),
      不带门槛(底部.f_btn_突破, 打开窗口<progression::窗口_突破>()),
      不带门槛(顶部.f_btn_设置, 打开窗口<progression::窗口_设置>()),
      不带门槛(特殊栏.f_宠物, 打开窗口<combat::窗口_宠物>()),
      不带门槛(特殊栏.f_套装, 打开窗口<combat::窗口_套装>()),
      不带门槛(特殊栏.f_Vip, 打开窗口<ads::窗口_Vip>()),
      不带门槛(特殊栏.f_加群, std::move(打开加群)),
  };
}

}  // namespace shell
