#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/Data_除妖数据.h"
#include "combat/Data_装备数据.h"
#include "framework/SingletonComponent.h"

namespace Main {
class ui_ChuYao;
}

namespace combat {

// The core loop: the endless unattended fights of the slaying panel, and forging.
class 除妖 : public framework::SingletonComponent<除妖> {
 public:
  Main::ui_ChuYao* _uiChuYao = nullptr;
  Data_除妖数据 _Data;  // shared by reference with the auto-slaying window
  const std::string key = "除妖数据";
  std::vector<std::string> _imagePathList;

  void fun_除妖();
  void fun_自动除妖();
  void fun_炼器();
  // "新装备" and "旧装备" (none when the slot is empty).
  std::map<std::string, std::optional<Data_装备数据>> fun_获取除妖奖励();
  bool fun_自动出售穿戴(const Data_装备数据& 新装备, const Data_装备数据* 旧装备);
  void fun_出售(const Data_装备数据* 出售的装备);
  std::optional<Data_装备数据> fun_装备(const Data_装备数据& 需要装备的装备);
  void fun_刷新妖兽图片();
  void fun_刷新妖兽境界();
  // One floating line on the slaying panel; the player and the tasks post here too.
  void fun_领取任务奖励日志(const std::string& log);
  void fun_加载数据();
  void fun_存储数据() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace combat
