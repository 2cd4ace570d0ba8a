#pragma once

#include <functional>

#include <optional>

#include "progression/Data_玩家数据.h"
#include "progression/物品仓库.h"
#include "progression/玩家.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_TuPo.h"

namespace progression {

// The breakthrough window: the current and the next realm, the chance, and the pill
// of the player's realm. Each pill taken adds one percentage point; a breakthrough
// runs the bar for two seconds and then rolls once against the chance.
class 窗口_突破 : public gameui::GameWindow<Main::ui_TuPo> {
 public:
  static constexpr double kRunSeconds = 2.0;
  static constexpr int kMaxChance = 玩家::k最高突破几率;
  // At the last level: the target realm's text, and the chance's (also a pill's toast).
  static constexpr const char* k尽头文本 = "仙途已至尽头";
  static constexpr const char* k最高境界文本 = "已是最高境界";

  const Data_玩家数据* _data = nullptr;    // the player's record, read from 玩家
  Main::Window_TuPo* _uiTuPo = nullptr;    // the frame
  std::optional<物品仓库::丹药> 吞服丹药;  // the realm's pill; none beyond the last realm

  // Where the roll of a breakthrough comes from: a uniform 1 to 100 from the shared
  // generator, unless a test puts a fixed roll here.
  std::function<int()> _掷骰;

  // Redraws the window.
  void fun_初始化UI();
  // The breakthrough button: starts (or restarts) the run that ends in one roll.
  void fun_突破();
  // The pill button: takes one pill for one percentage point.
  void fun_吞服丹药();

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  void fun_突破结算();
  int fun_掷骰() const;
};

}  // namespace progression
