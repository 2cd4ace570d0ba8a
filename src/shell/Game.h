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

  // "练气一阶" for level 1 up to "仙人九阶" for 99; levels outside are clamped.
  static std::string fun_获取对应等级文本(int level);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace shell
