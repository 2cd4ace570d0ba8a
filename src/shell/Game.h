#pragma once

#include <string>

#include "framework/SingletonComponent.h"

namespace Main {
class ui_Game;
}

namespace shell {

// The main controller: creates the main panel, which the other systems reach
// through _uiGame, and turns a player level into its realm title.
class Game : public framework::SingletonComponent<Game> {
 public:
  Main::ui_Game* _uiGame = nullptr;

  // Feature gates, keyed by the 功能类型 name ("洞府", "商城", ...).
  bool fun_点击解锁(const std::string& key);
  bool fun_是否能解锁(const std::string& key);
  void fun_解锁刷新();
  void fun_检测是否全部解锁();

  // The UI root's click sounds.
  void fun_开启声音();
  void fun_关闭声音();

  // "练气一阶" for level 1 up to "仙人九阶" for 99; levels outside are clamped.
  static std::string fun_获取对应等级文本(int level);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace shell
