#include "combat/窗口_除妖奖励.h"

#include <string>
#include <utility>

#include "combat/装备.h"
#include "combat/除妖.h"
#include "framework/EnumNames.h"
#include "framework/StringExtensions.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Root.h"
#include "platform/ui/Shape.h"
#include "progression/装备品质.h"
#include "ui/bindings/Label_text.h"
#include "ui/bindings/Window_JiangLi.h"
#include "ui/bindings/WuQiitem.h"
#include "ui/bindings/ZhuangBeiXinXi.h"
#include "ui/日志.h"

namespace combat {

namespace {

constexpr ui::Color k新装备颜色{0, 255, 0, 255};
constexpr ui::Color k已装备颜色{255, 0, 0, 255};

}  // namespace

const char* 窗口_除妖奖励::fun_比较箭头(long long 新值, long long 旧值) {
  if (新值 > 旧值) return k箭头_上升;
  if (新值 < 旧值) return k箭头_下降;
  return "";
}

void 窗口_除妖奖励::initWindow() {
  GameWindow::initWindow();
  _uiJiangLiZhuangBei = content();
  Main::Window_JiangLi* window = frame();
  window->f_btn_自动替换->onClick.set([this] { fun_切换自动替换(); });
  window->f_btn_出售->onClick.set([this] { fun_出售(); });
  window->f_btn_装备->onClick.set([this] { fun_装备(); });
  window->f_btn_自动替换->setSelected(是否自动出售装备);
}

void 窗口_除妖奖励::onOpened() {
  GameWindow::onOpened();
  // The window object is reused, so the lock set by fun_关闭 has to be lifted for the next piece.
  _关闭中 = false;
}

void 窗口_除妖奖励::fun_初始化(const progression::Data_装备数据& _新装备,
                               const std::optional<progression::Data_装备数据>& _旧装备) {
  新装备 = _新装备;
  旧装备 = _旧装备;
  fun_刷新装备列表();
}

void 窗口_除妖奖励::fun_刷新装备列表() {
  if (!frame()) return;
  ui::Root* root = ui::Root::currentOrNull();
  if (!root) {
    fun_排列装备(新装备, 旧装备);
    return;
  }
  // The pieces as they are now: a swap that closes the window leaves these rows showing.
  root->showWhenSeen(*frame()->f_List_奖励列表,
                     [this, shown = 新装备, worn = 旧装备] { fun_排列装备(shown, worn); });
}

void 窗口_除妖奖励::fun_排列装备(const progression::Data_装备数据& _新装备,
                                 const std::optional<progression::Data_装备数据>& _旧装备) {
  ui::List* list = frame()->f_List_奖励列表;
  list->removeChildrenToPool();
  // The worn piece stands first, the new one second.
  if (_旧装备) {
    if (auto* entry = dynamic_cast<Main::ZhuangBeiXinXi*>(list->addItemFromPool()))
      fun_ui刷新(*entry, *_旧装备, false, _旧装备);
  }
  if (auto* entry = dynamic_cast<Main::ZhuangBeiXinXi*>(list->addItemFromPool()))
    fun_ui刷新(*entry, _新装备, true, _旧装备);
}

void 窗口_除妖奖励::fun_ui刷新(Main::ZhuangBeiXinXi& ui_装备信息,
                               const progression::Data_装备数据& _装备, bool 是否新装备,
                               const std::optional<progression::Data_装备数据>& _旧装备) {
  const bool compared = 是否新装备 && _旧装备.has_value();

  ui::List* rows = ui_装备信息.f_list;
  rows->removeChildrenToPool();
  for (const auto& [attribute, value] : _装备.属性) {
    ui::Node* row = rows->addItemFromPool();
    row->setText(framework::enumName(attribute) + "：" +
                 framework::StringExtensions::FormatWhole(value));
    std::string arrow;
    if (compared) {
      const auto worn = _旧装备->属性.find(attribute);
      arrow = fun_比较箭头(value, worn == _旧装备->属性.end() ? 0 : worn->second);
    }
    row->setIcon(arrow);
  }

  const 装备& forge = 装备::GetInstance();
  const int power = forge.fun_计算战力(_装备.属性);
  std::string powerArrow;
  if (是否新装备) {
    ui_装备信息.f_label_是否新装备->setTitle("新装备");
    ui_装备信息.f_label_是否新装备->setTitleColor(k新装备颜色);
    if (_旧装备) powerArrow = fun_比较箭头(power, forge.fun_计算战力(_旧装备->属性));
  } else {
    ui_装备信息.f_label_是否新装备->setTitle("已装备");
    ui_装备信息.f_label_是否新装备->setTitleColor(k已装备颜色);
  }
  ui_装备信息.f_label_战力->setIcon(powerArrow);
  if (ui::Node* shown = ui_装备信息.child(k战力箭头)) shown->setIcon(powerArrow);

  Main::WuQiitem* item = ui_装备信息.f_武器item;
  item->setIcon(_装备.图标);
  ui_装备信息.f_label_战力->setTitle("战力:" + framework::StringExtensions::FormatWhole(power));
  ui_装备信息.f_label_武器类型->setTitle(framework::enumName(_装备.类型));
  ui_装备信息.f_label_出售价格->setTitle("售价" + std::to_string(_装备.出售价格));
  item->f_text_等级->setText("Lv:" + std::to_string(_装备.等级));
  item->f_边框->setUrl(progression::fun_品质边框(_装备.品质));
  item->f_text_品质->setText(framework::enumName(_装备.品质));
  item->f_背景->setFillColor(ui::Color::parse(_装备.品质颜色).value_or(ui::Color::transparent()));
}

void 窗口_除妖奖励::fun_出售() {
  if (_关闭中) return;
  除妖::fun_出售奖励(新装备, _是否装备);
  gameui::日志::GetInstance().fun_添加日志("出售装备！！！");
  fun_关闭();
}

void 窗口_除妖奖励::fun_装备() {
  if (_关闭中) return;
  除妖::fun_穿戴奖励(新装备, 旧装备.has_value());
  if (旧装备) {
    std::swap(新装备, *旧装备);
    _是否装备 = true;
    if (是否自动出售装备) {
      fun_出售();
    } else {
      fun_刷新装备列表();
    }
    return;
  }
  fun_关闭();
}

void 窗口_除妖奖励::fun_切换自动替换() {
  是否自动出售装备 = !是否自动出售装备;
  // The button is set from the flag, whatever state the tap left it in.
  if (frame()) frame()->f_btn_自动替换->setSelected(是否自动出售装备);
}

void 窗口_除妖奖励::fun_关闭() {
  _关闭中 = true;
  hide();
}

void 窗口_除妖奖励::onCloseAnimationFinished() {
  除妖& slaying = 除妖::GetInstance();
  if (slaying.除妖数据().是否自动除妖) slaying.fun_自动除妖();
}

}  // namespace combat
