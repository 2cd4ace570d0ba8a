#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ManualUi.h"
#include "platform/ui/Text.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "support/PlacedBalance.h"
#include "ui/InformationBoxWindow.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/日志.h"

namespace testing_timed {

// The main panel with the currency, the player and one timed system, and no slaying loop:
// nothing but that system changes experience and the balances.
template <class System>
class MainPanelFixture : public ::testing::Test {
 protected:
  MainPanelFixture() {
    auto& systems = ui_.runtime.scene().CreateGameObject("Systems");
    systems.AddBehaviour<shell::Game>();
    systems.AddBehaviour<gameui::日志>();
    systems.AddBehaviour<progression::货币>();
    systems.AddBehaviour<progression::玩家>();
    systems.AddBehaviour<System>();
    ui_.run(0.5);  // the timer ticks half a second off the steps below
  }

  double stones() { return progression::货币::GetInstance().货币数据().灵石数量.Value(); }
  void setStones(double amount) {
    testing_support::placeBalance(progression::货币::GetInstance(), progression::货币类型::灵石,
                                  amount);
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (ui::Node* popup : ui_.root.popups()) {
      if (auto* toast = dynamic_cast<Main::ui_DanChuTiShi*>(popup))
        texts.push_back(toast->f_text_info->text());
    }
    return texts;
  }
  gameui::InformationBoxWindow* messageBox() {
    for (ui::Window* window : ui_.root.windows()) {
      if (auto* box = dynamic_cast<gameui::InformationBoxWindow*>(window); box && !box->closing())
        return box;
    }
    return nullptr;
  }

  testing_ui::ManualUi ui_;
};

}  // namespace testing_timed
