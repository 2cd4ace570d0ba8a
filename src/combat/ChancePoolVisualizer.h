#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/ChancePool.h"
#include "combat/ChancePoolItem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Subscription.h"
#include "platform/ui/Color.h"

namespace ui {
class Node;
}

namespace combat {

class 窗口_概率池;

// A debug view of a chance pool: every entry's share as a coloured bar with its name and
// percentage, and all shares stacked on one strip. It stays out of the player's way: only
// when the setting debug.chancePoolVisualizer is true does it put a small button on the
// screen, which opens the view of the forge's quality pool.
class ChancePoolVisualizer : public engine::Behaviour {
 public:
  static constexpr std::string_view k设置键 = "debug.chancePoolVisualizer";

  // One entry as the view draws it.
  struct Share {
    std::string name;      // the item's text form ("凡阶")
    float weight = 0;      // the raw weight
    float share = 0;       // weight / total, 0 when the total is 0
    float cumulative = 0;  // the shares up to and including this entry
    std::string text;      // "凡阶: 46.2%", or "凡阶: 150" for raw weights
    ui::Color color;
  };

  // Shares in percent ("46.2%") when true, raw weights ("150") when false.
  bool showNormalizedValues = true;
  // Entry colours in order, wrapping round.
  std::vector<ui::Color> palette = {{232, 192, 90, 255},  {79, 192, 141, 255}, {79, 163, 224, 255},
                                    {167, 123, 224, 255}, {224, 115, 90, 255}, {224, 90, 154, 255},
                                    {150, 214, 90, 255},  {120, 214, 214, 255}};

  // The pool's redraw: takes the entries and the name, and redraws the view when it shows.
  template <class T>
  void Refresh(const std::vector<ChancePoolItem<T>>& items, const std::string& poolName) {
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const auto& entry : items)
      entries.push_back({detail::ChancePoolItemText(entry.item), entry.probability});
    RefreshEntries(std::move(entries), poolName);
  }

  // Hangs the view on a pool through its redraw seam; the pool stops calling once the view
  // has gone.
  template <class T>
  void Attach(ChancePool<T>& pool) {
    const engine::LifetimeToken alive = lifetime();
    pool.visualizer = [this, alive](const std::vector<ChancePoolItem<T>>& items,
                                    const std::string& poolName) {
      if (!alive.expired()) Refresh(items, poolName);
    };
    pool.RedrawVisualizer();
  }

  // Follows a pool the view may not hang on (its owner rebuilds it, or hands it out
  // read-only): checked every frame and redrawn when its entries or name change.
  // `owner` is the lifetime of whoever keeps the pool.
  template <class T>
  void Watch(const ChancePool<T>& pool, engine::LifetimeToken owner) {
    watch_ = [this, &pool, owner, seen = std::vector<ChancePoolItem<T>>{}, seenName = std::string{},
              first = true]() mutable {
      if (owner.expired()) return;
      if (!first && pool.Items() == seen && pool.poolName == seenName) return;
      first = false;
      seen = pool.Items();
      seenName = pool.poolName;
      Refresh(seen, seenName);
    };
    watch_();
  }

  // Opens the view as a window.
  窗口_概率池* Open();
  void SetShowNormalizedValues(bool normalized);

  const std::vector<Share>& shares() const { return shares_; }
  const std::string& poolName() const { return poolName_; }
  float totalWeight() const { return total_; }
  // The debug button, once the setting has put it on the screen.
  ui::Node* debugButton() const { return debugButton_.lock().get(); }

  // A share in percent with the pattern "##.#": 46.15 -> "46.2", 25 -> "25", 0.5 -> ".5";
  // a share that rounds to nothing reads "0".
  static std::string fun_百分比文本(float percent);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    std::string name;
    float weight;
  };
  void RefreshEntries(std::vector<Entry> entries, const std::string& poolName);
  void fun_重写文本();
  void fun_绘制();
  void fun_添加调试按钮();

  std::vector<Share> shares_;
  std::string poolName_;
  float total_ = 0;
  std::function<void()> watch_;
  std::weak_ptr<ui::Node> debugButton_;  // the root owns it
};

}  // namespace combat
