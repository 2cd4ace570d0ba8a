#include "items/库存堆列表.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace items {

库存堆列表::库存堆列表(std::vector<std::shared_ptr<Data_库存数据>> records)
    : _records(std::move(records)) {
  _firstStack.reserve(_records.size() + 1);
  std::int64_t total = 0;
  for (const auto& record : _records) {
    _firstStack.push_back(total);
    total += fun_堆数(record->数量.Value());
  }
  _firstStack.push_back(total);
  // A list counts its rows in an int; fourteen items of the largest count come to a seventh.
  _size = std::min<std::int64_t>(total, std::numeric_limits<int>::max());
}

std::int64_t 库存堆列表::fun_堆数(int count) {
  return count <= kStackSize ? 1 : (std::int64_t{count} + kStackSize - 1) / kStackSize;
}

Data_库存数据 库存堆列表::operator[](int index) const {
  assert(index >= 0 && index < _size && "a stack past the list");
  // The last record whose first stack is at or before the index.
  const auto after = std::upper_bound(_firstStack.begin(), _firstStack.end() - 1, index);
  const auto record = static_cast<std::size_t>(after - _firstStack.begin() - 1);
  const Data_库存数据& held = *_records[record];
  const std::int64_t stack = index - _firstStack[record];
  const std::int64_t left = std::int64_t{held.数量.Value()} - stack * kStackSize;
  return Data_库存数据{held.物品数据, static_cast<int>(std::min<std::int64_t>(left, kStackSize))};
}

}  // namespace items
