#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "combat/ChancePoolItem.h"
#include "combat/ListExtensions.h"
#include "framework/EnumNames.h"
#include "framework/TypeName.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"

namespace combat {

namespace detail {
// How an item reads in the pool's info line: a named enumeration by its value name,
// a handle by what it points at (null reads empty), anything else by its fmt form or
// else its class name.
template <class T>
std::string ChancePoolItemText(const T& item) {
  if constexpr (NullableHandle<T>) {
    if (!item) return {};
    return ChancePoolItemText(*item);
  } else if constexpr (framework::NamedEnum<T>) {
    return framework::enumName(item);
  } else if constexpr (std::is_enum_v<T>) {
    return fmt::format("{}", static_cast<std::underlying_type_t<T>>(item));
  } else if constexpr (fmt::is_formattable<T>::value) {
    return fmt::format("{}", item);
  } else {
    return framework::TypeName<T>();
  }
}

// Weights in the general decimal form: 150, 0.25, 1E-05.
inline std::string ChancePoolWeightText(float weight) {
  std::string text = fmt::format("{}", weight);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}
}  // namespace detail

// Items with relative weights, one drawn at random in proportion to them. T is a
// value (an enumeration such as 装备品质) or a handle to an object (a raw or shared
// pointer); handles compare by the pointee's own equality when it has one.
template <class T>
class ChancePool {
 public:
  enum class NormalizationMode : std::uint8_t { From_0_to_1 = 0, _100percents = 1 };

  // The debug view's refresh, called with the entries and the name whenever the
  // pool changes; empty when no view is attached.
  using Visualizer =
      std::function<void(const std::vector<ChancePoolItem<T>>& items, const std::string& poolName)>;

  std::string poolName;  // optional display name; empty when none
  T defaultItem{};       // drawn when nothing can be drawn
  Visualizer visualizer;

  ChancePool() = default;
  explicit ChancePool(T defaultItem) : defaultItem(std::move(defaultItem)) {}
  // `count` is only the initial capacity.
  explicit ChancePool(T defaultItem, int count) : defaultItem(std::move(defaultItem)) {
    if (count > 0) items.reserve(static_cast<std::size_t>(count));
  }
  explicit ChancePool(T defaultItem, const std::vector<ChancePoolItem<T>>& entries)
      : defaultItem(std::move(defaultItem)), items(entries) {
    OnPoolChanged();
  }
  explicit ChancePool(const std::vector<ChancePoolItem<T>>& entries) : items(entries) {
    OnPoolChanged();
  }
  // A copy takes the source's default and entries; the name and the view stay with
  // the pool they belong to.
  ChancePool(const ChancePool& poolForCopyingFrom) { MakeDeepCopyFrom(poolForCopyingFrom); }
  // Copying into a named or watched pool would be ambiguous about what it keeps: say
  // MakeDeepCopyFrom. Moving hands over the whole pool, as replacing it by a new one does.
  ChancePool& operator=(const ChancePool&) = delete;
  ChancePool(ChancePool&&) = default;
  ChancePool& operator=(ChancePool&&) = default;

  // One item, drawn with the shared random generator in proportion to the weights.
  T GetItem() const {
    if (!items.empty()) {
      // The running sum repeats these very additions, so it reaches `total` exactly
      // at the last entry and the walk always ends inside the list.
      float total = 0;
      for (const auto& entry : items)
        total += entry.probability;
      const float roll = engine::Runtime::current().random().Range(0.0f, total);
      float runningSum = 0;
      for (const auto& entry : items) {
        runningSum += entry.probability;
        // >= sends a roll on a boundary to the earlier entry, and a roll of 0 to the first.
        if (runningSum >= roll) return entry.item;
      }
    }
    if constexpr (NullableHandle<T>) {
      if (!defaultItem) ShowWarningConsoleMessage();
    }
    return defaultItem;
  }

  // Sets the weight of an existing entry (when asked to) or appends a new one.
  void AddItem(const T& item, std::int32_t chance, bool refreshIfExistsAlready = true) {
    if (const auto index = FindFirst(item)) {
      if (refreshIfExistsAlready) items[*index].probability = static_cast<float>(chance);
    } else {
      _AddItem(item, static_cast<float>(chance));
    }
    OnPoolChanged();
  }

  // Appends without looking for an existing entry and without redrawing.
  void _AddItem(const T& item, float probability) { items.emplace_back(item, probability); }

  // Removes the last entry for the item.
  bool RemoveItem(const T& item) {
    for (std::size_t index = items.size(); index-- > 0;) {
      if (ListExtensions::AreEqual(items[index].item, item)) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        OnPoolChanged();
        return true;
      }
    }
    return false;
  }

  // Takes the source's default and a copy of its entries; handle items are shared.
  void MakeDeepCopyFrom(const ChancePool& source) {
    // Built aside first, so copying a pool from itself keeps its entries.
    std::vector<ChancePoolItem<T>> copied(source.items);
    defaultItem = source.defaultItem;
    items = std::move(copied);
    OnPoolChanged();
  }

  void SetChance(const T& item, float probability, bool addNewItemIfNotExists = true) {
    if (const auto index = FindFirst(item)) {
      items[*index].probability = probability;
      return;
    }
    if (addNewItemIfNotExists) _AddItem(item, probability);
    OnPoolChanged();
  }

  // The weight of the first entry for the item, or -1 (with a warning) when it has none.
  float GetChance(const T& item) const {
    if (const auto index = FindFirst(item)) return items[*index].probability;
    ShowWarningConsoleMessage();
    return -1;
  }

  // Replaces this pool's entry for the item by the source's: the one at the same
  // position when it holds the same item, else the source's first entry for it.
  bool CopyChanceFrom(const T& item, const ChancePool& sourcePool) {
    if (sourcePool.items.empty()) return false;
    const auto index = FindFirst(item);
    if (!index) return false;
    std::optional<std::size_t> sourceIndex;
    if (*index < sourcePool.items.size() &&
        ListExtensions::AreEqual(sourcePool.items[*index].item, items[*index].item)) {
      sourceIndex = *index;
    } else {
      sourceIndex = sourcePool.FindFirst(item);
    }
    if (!sourceIndex) return false;
    const ChancePoolItem<T> found = sourcePool.items[*sourceIndex];
    items[*index] = found;
    OnPoolChanged();
    return true;
  }

  // Scales the weights to sum to 1 or to 100; order and count stay.
  void Normalize(NormalizationMode normalizationMode = NormalizationMode::_100percents) {
    if (items.empty()) return;
    float sum = 0;
    for (const auto& entry : items)
      sum += entry.probability;
    if (sum == 0) {
      // Dividing would turn every weight into NaN and every later draw into the default.
      engine::log().warn("Can't normalize a pool whose weights sum to 0.");
      return;
    }
    for (auto& entry : items) {
      entry.probability = normalizationMode == NormalizationMode::From_0_to_1
                              ? entry.probability / sum
                              : entry.probability / sum * 100.0f;
    }
  }

  void OnPoolChanged() { RedrawVisualizer(); }

  void RedrawVisualizer() {
    if (visualizer) visualizer(items, poolName);
  }

  void ShowPoolInfoInConsole() const { engine::log().info("{}", GetPoolInfo()); }

  // "Pool info. Name: 品质 Number of items: 2 凡阶:150 黄阶:80"
  std::string GetPoolInfo() const {
    std::string info = "Pool info.";
    if (!poolName.empty()) info += " Name: " + poolName;
    info += " Number of items: " + std::to_string(items.size());
    for (const auto& entry : items) {
      info += ' ';
      info += detail::ChancePoolItemText(entry.item);
      info += ':';
      info += detail::ChancePoolWeightText(entry.probability);
    }
    return info;
  }

  void ShowWarningConsoleMessage() const {
    static constexpr const char* kWarning =
        "Don't use a pool if it doesn't have at least one item.";
    engine::log().info("{}", kWarning);
    engine::log().warn("{}", kWarning);
    engine::log().error("{}", kWarning);
  }

  // The entries in insertion order (what the debug view draws).
  const std::vector<ChancePoolItem<T>>& Items() const { return items; }

 private:
  std::optional<std::size_t> FindFirst(const T& item) const {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (ListExtensions::AreEqual(items[index].item, item)) return index;
    }
    return std::nullopt;
  }

  std::vector<ChancePoolItem<T>> items;
};

}  // namespace combat
