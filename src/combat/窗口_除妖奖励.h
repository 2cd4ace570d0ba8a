#pragma once

#include <optional>

#include "progression/Data_装备数据.h"
#include "ui/GameWindow.h"
#include "ui/bindings/ui_JiangLi.h"

namespace Main {
class ZhuangBeiXinXi;
}

namespace combat {

// The drop window: a forged piece the auto-sell rule left to the player, shown under
// the piece worn in its slot, with arrows comparing the two. Built once and reused.
class 窗口_除妖奖励 : public gameui::GameWindow<Main::ui_JiangLi> {
 public:
  static constexpr const char* k箭头_上升 = "ui://Main/箭头_上升";
  static constexpr const char* k箭头_下降 = "ui://Main/箭头_下降";
  // The picture beside the combat-power label: Label_text shows no icon of its own.
  static constexpr const char* k战力箭头 = "n5";

  Main::ui_JiangLi* _uiJiangLiZhuangBei = nullptr;
  // Wearing a piece sells the one it replaced; kept while the game runs, never saved.
  bool 是否自动出售装备 = false;
  // The piece on offer (after a swap: the one just taken off).
  progression::Data_装备数据 新装备;
  // The piece worn in that slot (after a swap: the one just put on), or none.
  std::optional<progression::Data_装备数据> 旧装备;
  // Set by the first swap and never cleared: from then on every sale also counts a wear.
  bool _是否装备 = false;

  void fun_初始化(const progression::Data_装备数据& _新装备,
                  const std::optional<progression::Data_装备数据>& _旧装备);
  // The rows of both pieces; while nobody looks (a fast-forward), built once someone does.
  void fun_刷新装备列表();
  void fun_出售();
  void fun_装备();
  void fun_切换自动替换();

  // The arrow comparing a new value with the worn one: up, down, or none when equal.
  static const char* fun_比较箭头(long long 新值, long long 旧值);

 protected:
  void initWindow() override;
  void onOpened() override;
  void onCloseAnimationFinished() override;

 private:
  void fun_关闭();
  // The rows of the pieces as they stand now: the worn one (if any) first.
  void fun_排列装备(const progression::Data_装备数据& _新装备,
                    const std::optional<progression::Data_装备数据>& _旧装备);
  void fun_ui刷新(Main::ZhuangBeiXinXi& ui_装备信息, const progression::Data_装备数据& _装备,
                  bool 是否新装备, const std::optional<progression::Data_装备数据>& _旧装备);

  // Between a closing action and the next opening, the buttons do nothing more.
  bool _关闭中 = false;
};

}  // namespace combat
