#include "timed/窗口_历练.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/StringExtensions.h"
#include "platform/ui/Controller.h"
#include "platform/ui/List.h"
#include "platform/ui/ProgressBar.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "timed/历练.h"
#include "ui/InformationBox.h"
#include "ui/bindings/LiLianitem.h"
#include "ui/弹出提示.h"

namespace timed {

namespace {

// The length in bytes of the UTF-8 character starting with that byte.
std::size_t fun_字符长度(unsigned char lead) {
  // The high bits of the lead byte give the length: 110 means two bytes, 1110 three, and other
  // non-ASCII leads count as four. The character 龙 starts with 0xE9, so it takes three.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

}  // namespace

// Counts characters, not bytes, so that no character is cut in half: 龙之山峰 has 12 bytes and is
// split after byte 6. fun_查找行 undoes the split, so the line break must stay the only thing added.
std::string 窗口_历练::fun_行标题(const std::string& 名称) {
  std::size_t split = 0;
  for (int chars = 0; chars < 2 && split < 名称.size(); ++chars)
    split += fun_字符长度(static_cast<unsigned char>(名称[split]));
  // A name cut off inside a character could push the split past its end, where substr would throw.
  split = std::min(split, 名称.size());
  return 名称.substr(0, split) + "\n" + 名称.substr(split);
}

void 窗口_历练::initWindow() {
  GameWindow::initWindow();
  _Data = &历练::GetInstance().数据();
  _Window_LiLian = frame();
  ui::List& list = *_Window_LiLian->f_list;
  list.setVirtual();
  list.setItemRenderer([this](int index, ui::Node& row) { fun_渲染列表(index, row); });
  list.setNumItems(static_cast<int>(_Data->size()));
}

void 窗口_历练::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::副本);
  fun_刷新数据();
}

// Setting the count again, even unchanged, is what makes the list render its rows anew.
void 窗口_历练::fun_刷新数据() {
  if (!_Window_LiLian) return;  // not opened yet
  _Window_LiLian->f_list->setNumItems(static_cast<int>(_Data->size()));
}

// Row nodes are reused for different places, so each field and handler is set on every call,
// whatever the row's state.
void 窗口_历练::fun_渲染列表(int index, ui::Node& node) {
  if (index < 0 || static_cast<std::size_t>(index) >= _Data->size()) return;
  auto* item = dynamic_cast<Main::LiLianitem*>(&node);
  if (!item) return;
  const Data_历练存储数据& row = (*_Data)[static_cast<std::size_t>(index)];
  item->setTitle(fun_行标题(row.历练.名称));
  item->f_label_奖励->setTitle("获得奖励：经验，能量，灵石若干!");
  item->f_label_需求->setTitle(fmt::format("需要战力：{0}", row.历练.需要战力));
  if (row.是否完成 || row.任务总时间 <= 0) {
    // A finished expedition waits for its claim with a full bar.
    item->f_bar_进度->setMax(1);
    // An idle place has no total time, so it shows 0 of 1 and the bar never gets a maximum of
    // zero.
    item->f_bar_进度->setValue(row.是否完成 ? 1 : 0);
  } else {
    item->f_bar_进度->setMax(row.任务总时间);
    item->f_bar_进度->setValue(row.当前时间);
  }
  item->f_c1->setSelectedIndex(row.是否完成 ? 1 : 0);
  item->f_label_领取奖励->setTitle(
      fmt::format("待领取：经验x{0}，能量x{1}，灵石x{2}", row.获得经验,
                  framework::StringExtensions::FormatString(row.获得能量),
                  framework::StringExtensions::FormatString(row.获得灵石)));

  // The handlers carry the node, not the index. The place is read from the title at the time of
  // the click, so a reused node acts on the place it shows.
  item->f_btn_历练一次->onClick.set([this, item] { fun_历练一次(*item); });
  item->f_btn_历练十次->onClick.set([this, item] { fun_历练十次(*item); });
  item->f_btn_普通领取->onClick.set([this, item] { fun_普通领取(*item); });
  // The doubled claim would need an ad; it is not offered.
  item->f_btn_加倍领取->setEnabled(false);
  item->f_btn_加倍领取->setGrayed(true);
  item->f_btn_加倍领取->setAlpha(0);
  item->f_btn_加倍领取->onClick.set({});
}

const Data_历练存储数据* 窗口_历练::fun_查找行(const Main::LiLianitem& item) const {
  std::string name = item.title();
  std::erase(name, '\n');
  return 历练::GetInstance().fun_查找(name);
}

bool 窗口_历练::fun_提示(历练::开始结果 result) {
  switch (result) {
    case 历练::开始结果::开始:
      return true;
    case 历练::开始结果::未完成:
      gameui::弹出提示::fun_弹出提示("当前历练还未完成!");
      break;
    case 历练::开始结果::战力不足:
      gameui::弹出提示::fun_弹出提示("战力不足!");
      break;
    case 历练::开始结果::灵石不足:
      progression::货币::fun_灵石不足提示();
      break;
    case 历练::开始结果::无此历练:
      break;
  }
  return false;
}

bool 窗口_历练::fun_能否开始(const Data_历练存储数据& row) const {
  return fun_提示(历练::GetInstance().fun_能否开始(row));
}

void 窗口_历练::fun_历练一次(Main::LiLianitem& item) {
  const Data_历练存储数据* row = fun_查找行(item);
  if (!row || !fun_能否开始(*row)) return;
  fun_历练开始(*row, 1);
}

void 窗口_历练::fun_历练十次(Main::LiLianitem& item) {
  const Data_历练存储数据* row = fun_查找行(item);
  if (!row || !fun_能否开始(*row)) return;
  const std::string name = row->历练.名称;
  gameui::InformationBox::Show(
      fmt::format("历练十次需要消耗灵石{0}", row->历练.历练十次价格), [this, name] {
        // The row is found again: the list may have been redrawn while the box
        // was up.
        if (const Data_历练存储数据* confirmed = 历练::GetInstance().fun_查找(name))
          fun_历练开始(*confirmed, 历练::k十次);
      });
}

void 窗口_历练::fun_历练开始(const Data_历练存储数据& row, int times) {
  // Checked again by the system: a second box may have been confirmed after the first one
  // started the run.
  if (!fun_提示(历练::GetInstance().fun_开始(row.历练.ID, times))) return;
  gameui::弹出提示::fun_弹出提示("历练开始");
  fun_刷新数据();
}

void 窗口_历练::fun_普通领取(Main::LiLianitem& item) {
  if (const Data_历练存储数据* row = fun_查找行(item)) fun_领取奖励(*row, false);
}

void 窗口_历练::fun_加倍领取(Main::LiLianitem&) {}

void 窗口_历练::fun_领取奖励(const Data_历练存储数据& row, bool 是否加倍领取) {
  历练::GetInstance().fun_领取(row.历练.ID, 是否加倍领取);
  gameui::弹出提示::fun_弹出提示("领取完成");
  fun_刷新数据();
}

}  // namespace timed
