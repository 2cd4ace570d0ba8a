#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Subscription.h"

namespace framework {

// A value cell the screens follow. Setting an equal value tells nobody;
// setting a different one stores it, then calls every subscriber in the order
// they subscribed. A new subscriber is called at once with the current value.
// Copying a cell copies its value only: subscribers stay with the original.
template <class T>
class ObservableValue {
 public:
  using Observer = std::function<void(const T&)>;

  ObservableValue() = default;
  ObservableValue(T value) : value_(std::move(value)) {}  // NOLINT: a cell reads as its value
  ObservableValue(const ObservableValue& other) : value_(other.value_) {}
  ObservableValue& operator=(const ObservableValue& other) {
    SetValue(other.value_);
    return *this;
  }
  ObservableValue& operator=(T value) {
    SetValue(std::move(value));
    return *this;
  }

  const T& Value() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT

  void SetValue(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    // Subscribers may subscribe or dispose while being told; tell the ones present now.
    const auto observers = observers_;
    for (const auto& entry : observers) {
      if (!entry->state->ended && engine::ownerAlive(entry->owner)) entry->observer(value_);
    }
    prune();
  }

  // With an owner, the subscription ends when the owner's object is destroyed.
  engine::Subscription Subscribe(Observer observer, engine::LifetimeToken owner = {}) {
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), std::move(owner),
                                               std::make_shared<engine::SubscriptionState>()});
    observers_.push_back(entry);
    entry->observer(value_);
    return engine::Subscription(entry->state);
  }

  std::size_t subscriberCount() const {
    std::size_t count = 0;
    for (const auto& entry : observers_) {
      if (!entry->state->ended && engine::ownerAlive(entry->owner)) ++count;
    }
    return count;
  }

 private:
  struct Entry {
    Observer observer;
    engine::LifetimeToken owner;
    std::shared_ptr<engine::SubscriptionState> state;
  };
  void prune() {
    std::erase_if(observers_, [](const auto& entry) {
      return entry->state->ended || !engine::ownerAlive(entry->owner);
    });
  }

  T value_{};
  std::vector<std::shared_ptr<Entry>> observers_;
};

}  // namespace framework
