#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"

namespace combat {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

// An item held by reference: a raw pointer or a shared pointer, which may be null.
template <class T>
concept NullableHandle = std::is_pointer_v<T> || detail::IsSharedPtr<T>::value;

// List helpers shared by the chance pool and the game's random picks.
struct ListExtensions {
  // Value equality for values; for handles the pointee's own equality when it has
  // one, otherwise identity. Two null handles are equal.
  template <class T>
  static bool AreEqual(const T& a, const T& b) {
    if constexpr (NullableHandle<T>) {
      if (a == b) return true;
      if (!a || !b) return false;
      using Pointee = std::remove_cvref_t<decltype(*a)>;
      if constexpr (std::equality_comparable<Pointee>) {
        return *a == *b;
      } else {
        return false;
      }
    } else {
      return a == b;
    }
  }

  template <class T>
  static bool Contains(const std::vector<T>& list, const T& element) {
    for (const T& candidate : list) {
      if (AreEqual(candidate, element)) return true;
    }
    return false;
  }

  // `count` distinct elements of `source` in the order they were first picked, drawn
  // with the shared random generator so seeded runs repeat. A source shorter than
  // `count` comes back whole and in its own order.
  template <class T>
  static std::vector<T> GetRandomDistinctElements(const std::vector<T>& source, int count) {
    if (static_cast<long long>(source.size()) < count) return source;
    std::vector<T> result;
    if (count <= 0) return result;
    // Picking until `count` distinct ones turn up would never end on a source with
    // repeats; stop once every distinct element is in.
    std::size_t wanted = static_cast<std::size_t>(count);
    const std::size_t distinct = DistinctCount(source);
    if (distinct < wanted) {
      engine::log().warn(
          "GetRandomDistinctElements: {} distinct elements asked for, the list holds only {}.",
          count, distinct);
      wanted = distinct;
    }
    result.reserve(wanted);
    engine::Random& random = engine::Runtime::current().random();
    const int size = static_cast<int>(source.size());
    while (result.size() < wanted) {
      const T& picked = source[static_cast<std::size_t>(random.Range(0, size))];
      if (!Contains(result, picked)) result.push_back(picked);
    }
    return result;
  }

 private:
  template <class T>
  static std::size_t DistinctCount(const std::vector<T>& list) {
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      bool seenBefore = false;
      for (std::size_t j = 0; j < i && !seenBefore; ++j)
        seenBefore = AreEqual(list[j], list[i]);
      if (!seenBefore) ++distinct;
    }
    return distinct;
  }
};

}  // namespace combat
