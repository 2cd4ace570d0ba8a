#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Price.h"
#include "framework/SavedSystem.h"
#include "items/Data_库存数据.h"
#include "items/Data_物品数据.h"
#include "items/丹药大全.h"
#include "items/库存堆列表.h"
#include "items/物品类型.h"
#include "platform/engine/Subscription.h"
#include "progression/材料大全.h"
#include "progression/物品仓库.h"

namespace items {

using progression::材料大全;

// The stock as windows hold it. Records are shared so that a window keeping a
// record (a sell row, an alchemy material) stays valid when the stock adds,
// sorts or removes records.
using 库存列表 = std::vector<std::shared_ptr<Data_库存数据>>;

// The cave abode: the item catalogue (rebuilt at every start, never saved) and
// the player's stock, saved under "洞府数据". Every system that gives, takes,
// counts or shows pills and materials goes through it.
class 洞府 : public framework::SavedSystem<洞府, std::vector<Data_库存数据>, "洞府数据">,
             public progression::物品仓库 {
 public:
  static constexpr int kStackSize = 库存堆列表::kStackSize;  // most units one stack shows
  // Most units of one item the stock holds: what an addition may reach is what a load keeps.
  static constexpr int kMostUnits = std::numeric_limits<int>::max();

  // What a purchase or a sale came to, and the spirit stones it moved.
  enum class 交易结果 { 成功, 数量已满, 灵石不足, 物品不足, 价格超限 };
  struct 交易 {
    交易结果 结果;
    framework::Price 灵石 = 0;
  };

  // The stock: at most one record per name, counts >= 1. The list object itself is never
  // replaced, so a window may keep a reference.
  const 库存列表& 库存() const { return _Data; }
  // The catalogue: 11 pills, then 3 materials; built once at creation.
  const std::vector<Data_物品数据>& 物品数据() const { return _物品数据; }

  // Empties the catalogue and builds it from the two item enumerations. Run at
  // creation only: others keep pointers into the catalogue.
  void fun_物品数据初始化();
  static Data_物品数据 fun_创建物品(const std::string& name, int index, 物品类型 type);

  // Adds (amount > 0) or removes (amount <= 0) units of an item. Returns false
  // when the change is refused and nothing changed: a removal of more than is
  // held, an addition past the largest count, or a name that is neither in the
  // catalogue nor in the stock (logged).
  // Every change is saved at once; an addition also refreshes the inventory window.
  bool fun_增减物品(std::string_view name, int amount) override;
  bool fun_增减物品(丹药大全 pill, int amount);
  bool fun_增减物品(材料大全 material, int amount);

  // Buys that many units at the item's price, paid in spirit stones, and reports the
  // purchase to the tasks. Refused whole (nothing paid, nothing added) when the units would
  // pass the largest count or the stones are short.
  交易 fun_购买(const Data_物品数据& item, int 数量);
  // Sells that many units at the item's sell price and reports the sale to the tasks.
  // Refused when fewer are held, or when the total is out of reach (a price from a damaged
  // save: logged, nothing paid).
  交易 fun_出售(const Data_物品数据& item, int 数量);
  // Stock records keep the item record they were saved with; this gives each one still in
  // the catalogue today's (the sell window shows and charges today's prices).
  void fun_更新库存物品数据();

  int fun_获取数量(std::string_view name) const override;
  // Whether that many more units fit under the largest count (check before taking payment).
  bool fun_能否增加(std::string_view name, int amount) const;
  bool fun_是否有足够的物品(std::string_view name, int amount) const;

  丹药大全 fun_随机获取一种丹药();
  材料大全 fun_随机获取一种材料();

  // Sorts the stock itself by count ascending (the next save keeps that order)
  // and returns its display stacks in that order. Stacks are new records, not stock.
  库存堆列表 fun_分割库存();
  // One record as stacks of at most 99: 199 gives 99, 99, 1.
  static std::vector<Data_库存数据> fun_分割库存(const Data_库存数据& record);

  // The stock's material records themselves, in stock order.
  库存列表 fun_获取所有材料() const;

  // The catalogue record of the pill swallowed at that level (练气丹 for 1-9,
  // 筑基丹 for 10-18, ...), or none beyond the last realm.
  const Data_物品数据* fun_获得吞服丹药(int level) const;

  // The realm's pill as the breakthrough window shows it.
  std::optional<丹药> fun_吞服丹药(int level) const override;
  void fun_增加随机丹药(int amount) override { fun_增减物品(fun_随机获取一种丹药(), amount); }
  void fun_增加随机材料(int amount) override { fun_增减物品(fun_随机获取一种材料(), amount); }

  // The catalogue record with that name, or none.
  const Data_物品数据* fun_查找物品(std::string_view name) const;
  // The stock record with that name, or none.
  std::shared_ptr<Data_库存数据> fun_查找库存(std::string_view name) const;

  // The inventory window hands over how to refresh its list; the cave calls it
  // after every addition, and the window refreshes only while it is showing.
  // With an owner, the call stops when the owner's object is destroyed.
  void fun_设置库存窗口刷新(std::function<void()> refresh, engine::LifetimeToken owner = {});

 protected:
  std::vector<Data_库存数据> savedRecord() const override;
  void restoreRecord(std::vector<Data_库存数据> record, bool stored) override;
  void repairRecord(std::vector<Data_库存数据>& stored) const override;

 private:
  void fun_刷新库存窗口();

  库存列表 _Data;
  std::vector<Data_物品数据> _物品数据;

  std::function<void()> _库存窗口刷新;
  engine::LifetimeToken _库存窗口;
};

}  // namespace items

// Its save and load are compiled once, in its .cpp.
extern template class framework::SavedSystem<items::洞府, items::洞府::SavedRecord,
                                             items::洞府::kRecordKey>;
