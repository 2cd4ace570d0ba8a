#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "items/Data_库存数据.h"

namespace items {

// The stock as display stacks of at most 99 units, in the order of the records given. A
// stack is worked out when it is asked for: a count of two thousand million makes more than
// twenty million stacks, none of which is ever held.
class 库存堆列表 {
 public:
  static constexpr int kStackSize = 99;

  库存堆列表() = default;
  explicit 库存堆列表(std::vector<std::shared_ptr<Data_库存数据>> records);

  // Stacks of one count: 99 gives 1, 100 gives 2 (99 + 1), 0 gives 1 (an empty stack).
  static std::int64_t fun_堆数(int count);

  int size() const { return static_cast<int>(_size); }
  bool empty() const { return _size == 0; }
  // The stack at that index (0 <= index < size()): a new record, not stock.
  Data_库存数据 operator[](int index) const;

 private:
  std::vector<std::shared_ptr<Data_库存数据>> _records;
  std::vector<std::int64_t> _firstStack;  // of each record, with the total after the last
  std::int64_t _size = 0;
};

}  // namespace items
