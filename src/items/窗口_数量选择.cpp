#include "items/窗口_数量选择.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "framework/StringExtensions.h"
#include "items/洞府.h"
#include "items/窗口_商城.h"
#include "items/窗口_洞府.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "progression/货币.h"
#include "ui/InformationBox.h"
#include "ui/UIManager.h"
#include "ui/bindings/Button_text_PuTong.h"
#include "ui/bindings/Window_ShuLiangXuanZe.h"

namespace items {

namespace {

using progression::货币;

constexpr const char* k数量错误 = "请输入正确的数量";

}  // namespace

// Spaces at both ends are dropped, so " +12 " gives 12. "-3" gives -3, which the caller refuses,
// and an empty text gives none.
std::optional<int> 窗口_数量选择::fun_解析数量(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  // std::from_chars reads a minus sign but no plus sign, so one leading plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: 3000000000 sets the range error, while "1.5" reads 1 without an error
  // and is caught because end stops at the point.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void 窗口_数量选择::initWindow() {
  GameWindow::initWindow();
  _Window_ShuLiangXuanZe = frame();
  _Window_ShuLiangXuanZe->f_btn_出售购买->onClick.set([this] { fun_出售购买(); });
  // The second detail line of the layout is not used: the three lines share one text.
  if (_Window_ShuLiangXuanZe->f_text_详情_2) _Window_ShuLiangXuanZe->f_text_详情_2->setText("");
}

// The buying branch of fun_ui刷新 leaves the inventory list alone, so closing the dialog redraws it
// after either kind of trade.
void 窗口_数量选择::onCloseAnimationFinished() {
  fun_出售窗口刷新();
}

void 窗口_数量选择::fun_刷新数据(const Data_物品数据& item, bool 是否购买) {
  // Kept as a copy, so the dialog does not depend on the caller's item staying alive.
  _物品数据 = item;
  _是否购买 = 是否购买;
  fun_ui刷新();
}

void 窗口_数量选择::fun_ui刷新() {
  if (!_Window_ShuLiangXuanZe) return;  // not opened yet
  Main::Window_ShuLiangXuanZe& window = *_Window_ShuLiangXuanZe;
  if (_是否购买) {
    window.setTitle("购买数量");
    window.f_input_数量->setPrompt("点击输入购买数量");
    const double balance = 货币::GetInstance().货币数据().灵石数量.Value();
    window.f_text_详情->setText(
        fmt::format("当前购买的物品：{0}\n当前购买单价：{1}\n当前拥有灵石总数：{2}", _物品数据.名称,
                    framework::StringExtensions::FormatPlain(_物品数据.购买价格),
                    framework::StringExtensions::FormatPlain(balance)));
    window.f_btn_出售购买->setTitle("购买");
  } else {
    window.setTitle("出售数量");
    window.f_input_数量->setPrompt("点击输入出售数量");
    window.f_text_详情->setText(
        fmt::format("当前出售的物品：{0}\n当前出售单价：{1}\n当前该物品数量：{2}", _物品数据.名称,
                    framework::StringExtensions::FormatPlain(_物品数据.出售价格),
                    洞府::GetInstance().fun_获取数量(_物品数据.名称)));
    window.f_btn_出售购买->setTitle("出售");
    fun_出售窗口刷新();
  }
}

void 窗口_数量选择::fun_出售购买() {
  const std::string entry = _Window_ShuLiangXuanZe->f_input_数量->text();
  if (entry.empty()) {
    gameui::InformationBox::Show(k数量错误);
    return;
  }
  const std::optional<int> parsed = fun_解析数量(entry);
  int quantity = parsed.value_or(0);
  if (quantity <= 0) {  // not a positive whole number (the entry is shown as it was typed)
    gameui::InformationBox::Show(k数量错误);
    return;
  }
  if (quantity > k最大数量) quantity = k最大数量;
  if (_是否购买) {
    fun_购买(quantity);
  } else {
    fun_出售(quantity);
  }
}

void 窗口_数量选择::fun_购买(int 数量) {
  const 洞府::交易 trade = 洞府::GetInstance().fun_购买(_物品数据, 数量);
  switch (trade.结果) {
    case 洞府::交易结果::成功:
      gameui::InformationBox::Show("购买成功，消耗灵石" +
                                   framework::StringExtensions::FormatWhole(trade.灵石));
      fun_ui刷新();
      return;
    case 洞府::交易结果::数量已满:
      gameui::InformationBox::Show(k数量已满);
      return;
    default:
      progression::货币::fun_灵石不足提示(progression::货币::k灵石不足, this);
      return;
  }
}

void 窗口_数量选择::fun_出售(int 数量) {
  const 洞府::交易 trade = 洞府::GetInstance().fun_出售(_物品数据, 数量);
  if (trade.结果 == 洞府::交易结果::物品不足) {
    gameui::InformationBox::Show("抱歉，您的物品不足以出售，需要物品" +
                                 framework::StringExtensions::FormatWhole(数量));
    return;
  }
  if (trade.结果 != 洞府::交易结果::成功) return;  // logged by the cave
  gameui::InformationBox::Show("出售成功，赚取灵石" +
                               framework::StringExtensions::FormatWhole(trade.灵石));
  fun_ui刷新();
}

void 窗口_数量选择::fun_出售窗口刷新() {
  auto* inventory = gameui::UIManager::Instance().GetWindow<窗口_洞府>();
  if (inventory && inventory->isShowing()) inventory->fun_刷新库存列表();
}

}  // namespace items
