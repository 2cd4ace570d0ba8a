#pragma once

#include <string>
#include <vector>

#include "framework/SingletonBehaviour.h"
#include "shell/主面板按钮.h"

namespace Main {
class ui_Game;
}
namespace progression {
struct Data_功能开启;
}

namespace shell {

// The main controller: creates the main panel, which the other systems reach through
// _uiGame, wires the panel's buttons to their windows, gates nine features behind player
// levels (grey buttons, a toast naming the unlock level, a red dot for a new feature),
// switches the UI sounds and turns a player level into its realm title.
class Game : public framework::SingletonBehaviour<Game> {
 public:
  Main::ui_Game* _uiGame = nullptr;

  // A gated button was tapped: remembers the tap; true when the feature may open.
  bool fun_点击解锁(progression::功能类型 key);
  // Tests the feature against the player's level and records the result; a locked
  // feature that was tapped before toasts its unlock level ("5级解锁").
  bool fun_是否能解锁(progression::功能类型 key);
  // Redraws the grey state and the red dots of the feature buttons.
  void fun_解锁刷新();
  // Tests every feature (at start and after each level-up).
  void fun_检测是否全部解锁();
  // A feature's window has opened: its "new" red dot is gone for good. With 刷新 the
  // buttons redraw at once; without, the dot goes at the next refresh.
  void fun_确认红点(progression::功能类型 key, bool 刷新 = true);

  // The UI root's click sounds.
  void fun_开启声音();
  void fun_关闭声音();

  // The setting holding the chat-group invitation link; empty: the button does nothing.
  static constexpr const char* kChatGroupSetting = "links.chatGroup";

 protected:
  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

 private:
  const progression::Data_功能开启* fun_功能记录(progression::功能类型 key) const;
  const 主面板按钮* fun_功能按钮(progression::功能类型 key) const;
  void fun_打开加群链接();
  void fun_刷新帧率();

  std::vector<主面板按钮> _按钮表;
  int _显示帧率 = -1;
  double _帧率刷新时间 = 0;
};

}  // namespace shell
