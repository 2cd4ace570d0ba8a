#pragma once

#include <functional>
#include <string>
#include <vector>

#include "combat/ChancePoolVisualizer.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_GaiLvChi.h"

namespace combat {

// The chance-pool debug view's window: the pool's name, a strip with every share stacked
// on it, one bar per entry and the total weight. ChancePoolVisualizer fills it.
class 窗口_概率池 : public gameui::GameWindow<Main::ui_GaiLvChi> {
 public:
  // The switch between percentages and raw weights was tapped.
  std::function<void()> onToggle;

  void fun_显示(const std::vector<ChancePoolVisualizer::Share>& shares, const std::string& poolName,
                float totalWeight, bool normalized);

 protected:
  void initWindow() override;

 private:
  void fun_绘制累计条(const std::vector<ChancePoolVisualizer::Share>& shares);

  std::vector<ChancePoolVisualizer::Share> _shares;
};

}  // namespace combat
