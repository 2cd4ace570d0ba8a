#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/Data_除妖数据.h"
#include "framework/SavedSystem.h"
#include "platform/engine/Subscription.h"
#include "progression/Data_装备数据.h"

namespace Main {
class ui_ChuYao;
}

namespace combat {

// The core loop: the endless unattended fights of the slaying panel, and forging.
// A fight is driven by the panel's animations, not by a timer: the bar fills over
// 除妖时间 seconds while "攻击" plays, then "死亡" plays, and its end pays the reward
// and starts the next fight.
class 除妖 : public framework::SavedSystem<除妖, Data_除妖数据, "除妖数据"> {
 public:
  static constexpr int k炼器消耗能量 = 5;
  static constexpr const char* k妖兽图片目录 = "Res/妖兽";

  Main::ui_ChuYao* _uiChuYao = nullptr;

  // The settings; the auto-slaying window keeps a pointer to them.
  const Data_除妖数据& 除妖数据() const { return _Data; }
  // Every demon picture of the game, listed once at the start.
  const std::vector<std::string>& 妖兽图片() const { return _imagePathList; }

  // The auto-sell toggles: whether a forge sells a piece of that quality at once, and
  // whether a piece stronger than the worn one escapes the sale.
  void fun_设置自动出售(自动出售类型 品质, bool 出售);
  void fun_设置战力高于当前装备不出售(bool 不出售);

  // Starts one fight; a fight already filling starts its fill again (one reward follows).
  void fun_除妖();
  // Starts a fight unless 是否在除妖 is set.
  void fun_自动除妖();
  // The slay button: 5 energy for one piece, sold, worn or offered in the drop window.
  void fun_炼器();
  // A forged piece and the one worn in its slot (none when the slot is empty).
  struct 除妖奖励 {
    progression::Data_装备数据 新装备;
    std::optional<progression::Data_装备数据> 旧装备;
  };
  除妖奖励 fun_获取除妖奖励();
  // True when the new piece has been sold or worn; false when the player decides.
  bool fun_自动出售穿戴(const progression::Data_装备数据& 新装备,
                        const progression::Data_装备数据* 旧装备);
  void fun_出售(const progression::Data_装备数据* 出售的装备);
  // Selling a piece, wherever the player sells it: its price in spirit stones, the task's
  // report and the statistics.
  static void fun_卖出(const progression::Data_装备数据& 装备);
  // The drop window's sale: the piece is sold (fun_卖出), and once the window has swapped a
  // piece on, the sale also counts the wear.
  static void fun_出售奖励(const progression::Data_装备数据& 装备, bool 已换装);
  // The drop window's wear: the piece goes on. A wear into an empty slot counts at once; one
  // that takes a piece off counts when a piece is sold from the window.
  static void fun_穿戴奖励(const progression::Data_装备数据& 装备, bool 换下旧装备);
  // Wears the piece, selling the one it replaces; returns the replaced one.
  std::optional<progression::Data_装备数据> fun_装备(
      const progression::Data_装备数据& 需要装备的装备);
  void fun_刷新妖兽图片();
  void fun_刷新妖兽境界();
  // One floating line on the slaying panel; the player and the tasks post here too.
  void fun_领取任务奖励日志(const std::string& log);

 protected:
  Data_除妖数据 savedRecord() const override { return _Data; }
  void restoreRecord(Data_除妖数据 record, bool stored) override;
  void onStart() override;

 private:
  void fun_绑定面板();
  void fun_加载妖兽图片();
  void fun_攻击结束();
  void fun_死亡结束();
  void fun_恢复妖兽外观();
  void fun_淡入妖兽();

  Data_除妖数据 _Data;
  std::vector<std::string> _imagePathList;
  engine::Subscription _妖兽淡入;
  // The level whose realm the demon's label shows (asked at every kill, changed by a level).
  std::optional<int> _显示的境界等级;
};

}  // namespace combat

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<combat::除妖, combat::除妖::SavedRecord,
                                             combat::除妖::kRecordKey>;
