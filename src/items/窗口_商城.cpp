#include "items/窗口_商城.h"

#include <cassert>
#include <string>

#include <fmt/format.h>

#include "framework/EnumNames.h"
#include "framework/StringExtensions.h"
#include "items/商城.h"
#include "items/洞府.h"
#include "items/窗口_数量选择.h"
#include "platform/ui/List.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/视频广告.h"
#include "ui/UIManager.h"
#include "ui/bindings/PuTongShangChengitem.h"
#include "ui/bindings/TeShuShangChengitem.h"
#include "ui/bindings/Window_ShangCheng.h"
#include "ui/弹出提示.h"

namespace items {

void 窗口_商城::fun_打开灵石页() {
  auto* shop = gameui::UIManager::Instance().ShowWindow<窗口_商城>(false);
  // The special goods are the stones paid by a video.
  if (shop && shop->_Window_ShangCheng) shop->_Window_ShangCheng->f_c1->setSelectedPage("特殊商城");
}

void 窗口_商城::initWindow() {
  GameWindow::initWindow();
  _Window_ShangCheng = frame();
  _物品数据 = &洞府::GetInstance().物品数据();
  fun_普通商品初始化();
}

void 窗口_商城::onOpened() {
  GameWindow::onOpened();
  progression::游戏事件::fun_确认功能(progression::功能类型::商城);
  fun_特殊商品刷新();
}

void 窗口_商城::fun_普通商品初始化() {
  ui::List* list = _Window_ShangCheng->f_list_普通商城;
  list->removeChildrenToPool();
  for (const Data_物品数据& item : *_物品数据) {
    auto* row = dynamic_cast<Main::PuTongShangChengitem*>(list->addItemFromPool());
    if (!row) continue;
    row->setIcon("Res/物品/" + item.图标);
    row->setTitle(item.名称);
    row->f_text_出售价格->setText(k灵石图标 +
                                  framework::StringExtensions::FormatWhole(item.购买价格));
    // The catalogue is built once at creation, so the record outlives the row.
    const Data_物品数据* bought = &item;
    row->onClick.set([bought] {
      auto* dialog = gameui::UIManager::Instance().ShowWindow<窗口_数量选择>(false);
      dialog->fun_刷新数据(*bought, true);
    });
  }
}

void 窗口_商城::fun_特殊商品刷新() {
  if (!_Window_ShangCheng) return;  // not built yet
  const auto table = 商城::fun_特殊商品基础表();
  ui::List* list = _Window_ShangCheng->f_list_特殊商城;
  list->removeChildrenToPool();
  for (const progression::广告类型 type : framework::enumValues<progression::广告类型>()) {
    if (!table.contains(type)) continue;
    auto* row = dynamic_cast<Main::TeShuShangChengitem*>(list->addItemFromPool());
    if (!row) continue;
    const std::string name = framework::enumName(type);
    const int watched = 商城::fun_观看次数(type);
    row->setIcon("ui://Main/" + name);
    row->setTitle(name);
    row->f_text_数量->setText(
        framework::StringExtensions::FormatWhole(商城::fun_特殊商品数量(type)) + " 工人+2");
    row->f_text_提示->setText(
        fmt::format("每日观看广告次数10次，可获得2个工人，当前次数【{0}】", watched));
    row->f_btn_购买->onClick.set([this, type] { fun_购买特殊商品(type); });
  }
}

void 窗口_商城::fun_购买特殊商品(progression::广告类型 类型) {
  progression::视频广告* ads = progression::视频广告::fun_当前();
  assert(ads && "the shop opens only in a scene with the ad system");
  ads->fun_观看广告(
      类型, [this, 类型] { fun_特殊商品购买成功(类型); }, [this] { fun_特殊商品购买失败(); });
}

void 窗口_商城::fun_特殊商品购买成功(progression::广告类型 类型) {
  商城::fun_领取特殊商品(类型);
  gameui::弹出提示::fun_弹出提示("购买成功");
  fun_特殊商品刷新();
}

void 窗口_商城::fun_特殊商品购买失败() {
  gameui::弹出提示::fun_弹出提示("购买失败");
  fun_特殊商品刷新();
}

}  // namespace items
