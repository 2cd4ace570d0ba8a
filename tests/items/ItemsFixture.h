#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/广告.h"
#include "items/抽奖.h"
#include "items/洞府.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "timed/任务.h"
#include "timed/聚灵阵.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/Button_text_PuTong.h"
#include "ui/bindings/Window_XinXiKuang.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/日志.h"

namespace testing_items {

// The main panel with the systems the shop, the inventory and the lottery talk to, and
// no slaying loop: only the test moves energy, stones and items.
class ItemsFixture : public ::testing::Test {
 protected:
  ItemsFixture() {
    auto& systems = ui_.runtime.scene().CreateGameObject("Systems");
    systems.AddBehaviour<shell::Game>();
    systems.AddBehaviour<gameui::日志>();
    systems.AddBehaviour<progression::货币>();
    systems.AddBehaviour<progression::玩家>();
    systems.AddBehaviour<items::洞府>();
    systems.AddBehaviour<timed::任务>();
    systems.AddBehaviour<timed::聚灵阵>();
    systems.AddBehaviour<ads::广告>();
    systems.AddBehaviour<items::抽奖>();
    ui_.run(0.1);
  }

  items::洞府& cave() { return items::洞府::GetInstance(); }
  progression::货币& currency() { return progression::货币::GetInstance(); }
  double stones() { return currency().货币数据().灵石数量.Value(); }
  double energy() { return currency().货币数据().能量数量.Value(); }
  void setStones(double amount) {
    testing_support::placeBalance(currency(), progression::货币类型::灵石, amount);
  }
  // The stone video's watch count, which the shop's special good pays by.
  void setStoneAdViews(int views) {
    testing_support::editRecord(ads::广告::GetInstance(),
                                [views](std::map<ads::广告类型, ads::Data_广告数据>& record) {
                                  record[ads::广告类型::灵石].总次数 = views;
                                });
  }
  void setEnergy(double amount) {
    testing_support::placeBalance(currency(), progression::货币类型::能量, amount);
  }
  const timed::Data_任务数据& task() { return timed::任务::GetInstance().数据().任务数据; }
  // A fresh task of that type far from done, so every report shows in its count.
  void taskOf(progression::任务类型 type) { timed::任务::GetInstance().fun_创建任务(type, 1000); }

  template <class Window>
  Window& open() {
    auto* window = gameui::UIManager::Instance().ShowWindow<Window>(false);
    ui_.run(0.4);  // past "show"
    return *window;
  }
  template <class Window>
  void close() {
    gameui::UIManager::Instance().HideWindow<Window>(false);
    ui_.run(0.4);
  }
  template <class Window>
  bool showing() {
    auto* window = gameui::UIManager::Instance().GetWindow<Window>();
    return window && window->isShowing();
  }

  // A failed ASSERT returns from tap() alone: the calling test carries on, already marked as
  // failed.
  void tap(ui::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(ui_.root.click(*node)) << node->name();
    ui_.run(0.05);
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (ui::Node* popup : ui_.root.popups()) {
      // Popups of other kinds are skipped, so tests can compare the whole list.
      if (auto* toast = dynamic_cast<Main::ui_DanChuTiShi*>(popup))
        texts.push_back(toast->f_text_info->text());
    }
    return texts;
  }
  // Lets the toasts go away.
  void waitToastsOut() { ui_.run(3); }

  std::vector<gameui::InformationBoxWindow*> boxes() {
    std::vector<gameui::InformationBoxWindow*> open;
    for (ui::Window* window : ui_.root.windows()) {
      if (auto* box = dynamic_cast<gameui::InformationBoxWindow*>(window); box && !box->closing())
        open.push_back(box);
    }
    return open;
  }
  std::vector<std::string> messageBoxes() {
    std::vector<std::string> texts;
    for (gameui::InformationBoxWindow* box : boxes())
      texts.push_back(box->content()->f_frame->f_text_conter->plainText());
    return texts;
  }
  // Answers the top message box with its confirm or its cancel button.
  void answerTopBox(bool confirm) {
    auto open = boxes();
    ASSERT_FALSE(open.empty()) << "no message box to answer";
    auto* frame = open.back()->content()->f_frame;
    tap(confirm ? static_cast<ui::Node*>(frame->f_btn_确定)
                : static_cast<ui::Node*>(frame->f_btn_取消));
    ui_.run(0.4);
  }
  void closeAllBoxes() {
    for (gameui::InformationBoxWindow* box : boxes())
      box->hide();
    ui_.run(0.4);
  }

  testing_ui::ManualUi ui_;
};

}  // namespace testing_items
