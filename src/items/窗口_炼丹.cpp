#include "items/窗口_炼丹.h"

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "framework/EnumNames.h"
#include "items/炼丹.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "ui/InformationBox.h"
#include "ui/bindings/LianDanitem.h"
#include "ui/弹出提示.h"

namespace items {

namespace {

// Fills one row in any of the three lists. The name doubles as the icon's file name, so both must
// match; an item of another type is left untouched.
void 填写物品(ui::Node& item, const std::string& name, int count) {
  auto* entry = dynamic_cast<Main::LianDanitem*>(&item);
  if (!entry) return;
  entry->setTitle(name);
  entry->setIcon("Res/物品/" + name);
  entry->f_text_数量->setText(fmt::format("x{0}", count));
}

}  // namespace

void 窗口_炼丹::initWindow() {
  GameWindow::initWindow();
  _Window_LianDan = frame();
  _Data = &炼丹::GetInstance().数据();

  ui::List& recipes = *_Window_LianDan->f_list_炼制丹;
  recipes.removeChildrenToPool();
  for (std::size_t i = 0; i < _Data->炼丹数据.size(); ++i) {
    const Data_炼丹数据& recipe = _Data->炼丹数据[i];
    ui::Node* item = recipes.addItemFromPool();
    填写物品(*item, framework::enumName(recipe.丹药), recipe.产出数量);
    if (auto* button = dynamic_cast<ui::Button*>(item)) {
      const int index = static_cast<int>(i);
      button->onClick.set([this, index] { 点击需要炼制的丹药(index); });
    }
  }

  ui::List& materials = *_Window_LianDan->f_list_药材;
  materials.removeChildrenToPool();
  materials.setVirtual();
  materials.setItemRenderer([this](int index, ui::Node& item) { fun_渲染药材列表(index, item); });

  _Window_LianDan->f_bar_进度->setValue(0);
  _Window_LianDan->f_text_提示->setText("");
  _Window_LianDan->f_text_炼制丹药->setText("");

  _Window_LianDan->f_btn_炼制->onClick.set([this] { 炼制(); });
  _Window_LianDan->f_btn_一直炼制->onClick.set([this] { 一直炼制(); });
  _Window_LianDan->f_btn_取丹->onClick.set([this] { 取丹(); });
  _Window_LianDan->f_btn_取消炼制->onClick.set([this] { 取消炼制(); });

  ui::List& stock = *_Window_LianDan->f_list_库存;
  stock.removeChildrenToPool();
  stock.setVirtual();
  stock.setItemRenderer([this](int index, ui::Node& item) { fun_渲染库存列表(index, item); });
}

void 窗口_炼丹::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::炼丹);
  _Window_LianDan->f_text_提示->setText("");
  fun_刷新UI();
}

void 窗口_炼丹::fun_刷新UI() {
  if (!_Window_LianDan) return;  // not opened yet
  _Window_LianDan->f_提示图片->setVisible(!_Data->dict_丹药箱.empty());
  const std::optional<Data_炼丹数据>& recipe = _Data->当前炼丹;
  if (recipe) {
    _Window_LianDan->f_list_药材->setNumItems(static_cast<int>(recipe->dict_材料.size()));
  }
  // Fetched before the recipe check below, so the stock is up to date even when no recipe is
  // selected.
  _库存数据 = 洞府::GetInstance().fun_获取所有材料();
  _Window_LianDan->f_list_库存->setNumItems(static_cast<int>(_库存数据.size()));
  // Without a recipe the bar, the pill name and the hint keep what they last showed.
  if (!recipe) return;

  _Window_LianDan->f_bar_进度->setMax(recipe->耗时);
  _Window_LianDan->f_bar_进度->setValue(_Data->当前时间);
  _Window_LianDan->f_text_炼制丹药->setText(framework::enumName(recipe->丹药));
  _Window_LianDan->f_text_提示->setText(_Data->是否材料不足 ? "材料不足!" : "");
}

void 窗口_炼丹::fun_渲染药材列表(int index, ui::Node& item) {
  if (!_Data->当前炼丹 || index < 0) return;
  const 配方材料表& materials = _Data->当前炼丹->dict_材料;
  if (static_cast<std::size_t>(index) >= materials.size()) return;
  // The table offers no access by position, so the iterator is stepped forward index times; the
  // size check above keeps it short of the end.
  const auto& [material, amount] = *std::next(materials.begin(), index);
  填写物品(item, framework::enumName(material), amount);
}

void 窗口_炼丹::fun_渲染库存列表(int index, ui::Node& item) {
  if (index < 0 || static_cast<std::size_t>(index) >= _库存数据.size()) return;
  const Data_库存数据& record = *_库存数据[static_cast<std::size_t>(index)];
  填写物品(item, record.物品数据.名称, record.数量.Value());
}

void 窗口_炼丹::点击需要炼制的丹药(int index) {
  const 炼丹::选择 pick = 炼丹::GetInstance().fun_选择配方(index);
  switch (pick.结果) {
    case 炼丹::选择结果::正在炼丹:
      gameui::InformationBox::Show("你已经在炼丹了，请先取消炼丹");
      return;
    case 炼丹::选择结果::无此配方:
      return;
    case 炼丹::选择结果::已选择:
      _Window_LianDan->f_text_炼制丹药->setText(framework::enumName(_Data->当前炼丹->丹药));
      fun_刷新UI();
      return;
    case 炼丹::选择结果::材料不足:
      break;
  }
  std::string text = "材料不足，需要如下：\n";
  for (const auto& [material, amount] : pick.缺少)
    text += fmt::format("{0} x{1}\n", framework::enumName(material), amount);
  text += "\n您目前拥有如下：\n";
  for (const auto& record : 洞府::GetInstance().库存()) {
    if (record->物品数据.类型 != 物品类型::材料) continue;
    text += fmt::format("{0} x{1}\n", record->物品数据.名称, record->数量.Value());
  }
  gameui::InformationBox::Show(text);
}

void 窗口_炼丹::炼制() {
  fun_提示未开始(炼丹::GetInstance().fun_开始炼丹(), "已经开始炼丹了");
}

void 窗口_炼丹::一直炼制() {
  fun_提示未开始(炼丹::GetInstance().fun_一直炼丹(), "已经在炼丹了");
}

void 窗口_炼丹::fun_提示未开始(炼丹::开始结果 result, const char* 已在炼丹) {
  if (result == 炼丹::开始结果::未选配方) gameui::弹出提示::fun_弹出提示("选择炼制的丹药");
  if (result == 炼丹::开始结果::正在炼丹) gameui::弹出提示::fun_弹出提示(已在炼丹);
}

void 窗口_炼丹::取丹() {
  if (_Data->dict_丹药箱.empty()) {
    gameui::弹出提示::fun_弹出提示("已经没有丹药了");
    return;
  }
  std::string text = "炼制的丹药：\n";
  for (const auto& [pill, count] : _Data->dict_丹药箱) {
    text += fmt::format("{0} x{1}\n", framework::enumName(pill), count);
  }
  gameui::InformationBox::Show(text);
  炼丹::GetInstance().fun_取丹();
  fun_刷新UI();  // without a selected recipe no tick would hide the box picture
}

void 窗口_炼丹::取消炼制() {
  gameui::InformationBox::Show(
      "取消炼制不会返回材料，是否取消？", [] { 炼丹::GetInstance().fun_停止炼丹(); }, [] {});
  fun_刷新UI();
}

}  // namespace items
