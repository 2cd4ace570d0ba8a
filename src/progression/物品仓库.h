#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace progression {

// The cave abode's inventory as the systems below it see it: the breakthrough window's
// pills and the VIP bundle. The inventory (items) implements it; the scene's one is found
// by type, so the lower systems need no include of the higher one.
class 物品仓库 {
 public:
  struct 丹药 {
    std::string 名称;
    std::string 图标;
  };

  // The scene's inventory, or none in a scene without one.
  static 物品仓库* fun_当前();

  // The pill swallowed at that level, or none beyond the last realm.
  virtual std::optional<丹药> fun_吞服丹药(int level) const = 0;
  virtual int fun_获取数量(std::string_view name) const = 0;
  // Adds or removes units (false and nothing changed when refused).
  virtual bool fun_增减物品(std::string_view name, int amount) = 0;
  // Adds units of one pill (one material) drawn at random.
  virtual void fun_增加随机丹药(int amount) = 0;
  virtual void fun_增加随机材料(int amount) = 0;

 protected:
  ~物品仓库() = default;
};

}  // namespace progression
