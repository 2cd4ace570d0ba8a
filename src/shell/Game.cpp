#include "shell/Game.h"

#include <algorithm>
#include <array>

#include "framework/FPSCounter.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_Game.h"

namespace shell {

void Game::Awake() {
  SingletonComponent::Awake();
  if (!isInstance()) return;
  // The panel exists before any system's Start, so every system can bind to its part.
  _uiGame = ui::UIManager::Instance().ShowPanel<Main::ui_Game>("Main");
}

// Placeholders until the feature gates land.
void Game::Start() {}
bool Game::fun_点击解锁(const std::string&) { return true; }
bool Game::fun_是否能解锁(const std::string&) { return true; }
void Game::fun_解锁刷新() {}
void Game::fun_检测是否全部解锁() {}
void Game::fun_开启声音() {}
void Game::fun_关闭声音() {}

void Game::Update() {
  framework::FPSCounter::UpdateFPS();
}

std::string Game::fun_获取对应等级文本(int level) {
  static constexpr std::array<const char*, 11> kRealms = {
      "练气", "筑基", "金丹", "元婴", "出窍", "分神", "合体", "大乘", "渡劫", "飞升", "仙人"};
  static constexpr std::array<const char*, 9> kStages = {"一阶", "二阶", "三阶", "四阶", "五阶",
                                                         "六阶", "七阶", "八阶", "九阶"};
  const int clamped = std::clamp(level, 1, 99);
  return std::string(kRealms[(clamped - 1) / 9]) + kStages[(clamped - 1) % 9];
}

}  // namespace shell
