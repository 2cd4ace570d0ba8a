#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace framework {

// A price in spirit stones: a product of the game's constants and counts the player raises
// without end (workers, levels, quantities). Worked out in 64 bits and held at
// kPriceOutOfReach where the product would pass them, so no count can wrap a price into a
// payout; the currency refuses a price that large as unaffordable.
using Price = std::int64_t;
inline constexpr Price kPriceOutOfReach = std::numeric_limits<Price>::max();

// The product of the factors: 0 when one is 0, kPriceOutOfReach past 64 bits or when one is
// negative (a count below zero has no price to pay).
constexpr Price priceProduct(std::initializer_list<std::int64_t> factors) {
  for (const std::int64_t factor : factors) {
    if (factor < 0) return kPriceOutOfReach;
  }
  for (const std::int64_t factor : factors) {
    if (factor == 0) return 0;
  }
  Price price = 1;
  for (const std::int64_t factor : factors) {
    if (__builtin_mul_overflow(price, factor, &price)) return kPriceOutOfReach;
  }
  return price;
}

}  // namespace framework
