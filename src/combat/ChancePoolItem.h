#pragma once

#include <utility>

namespace combat {

// One entry of a chance pool: an item and its relative weight (0 or more).
template <class V>
struct ChancePoolItem {
  V item;
  float probability;

  ChancePoolItem(V item, float probability) : item(std::move(item)), probability(probability) {}
  // Copied on assignment; a handle item is shared by the copies, not cloned.
  ChancePoolItem(const ChancePoolItem& other) = default;
  ChancePoolItem(ChancePoolItem&& other) = default;
  ChancePoolItem& operator=(const ChancePoolItem& other) = default;
  ChancePoolItem& operator=(ChancePoolItem&& other) = default;

  bool operator==(const ChancePoolItem& other) const = default;
};

}  // namespace combat
