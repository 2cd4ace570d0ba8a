#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Subscription.h"

namespace framework {

// A typed event a lower system raises and higher ones subscribe to, so the lower one
// needs to know nothing of them. A subscriber may answer true ("enough"): raise()
// tells every subscriber and returns whether one did. A subscription bound to an owner
// ends when the owner's object is destroyed.
template <class... Args>
class Event {
 public:
  using Handler = std::function<bool(const Args&...)>;

  template <class F>
  void subscribe(engine::LifetimeToken owner, F handler) {
    if constexpr (std::same_as<std::invoke_result_t<F&, const Args&...>, bool>) {
      handlers_.push_back({std::move(owner), Handler(std::move(handler))});
    } else {
      handlers_.push_back({std::move(owner), [handler = std::move(handler)](const Args&... args) {
                             handler(args...);
                             return false;
                           }});
    }
  }

  // True while a live subscriber listens.
  bool hasSubscribers() const {
    for (const Entry& entry : handlers_) {
      if (engine::ownerAlive(entry.owner)) return true;
    }
    return false;
  }

  bool raise(const Args&... args) {
    std::erase_if(handlers_, [](const Entry& entry) { return !engine::ownerAlive(entry.owner); });
    bool answered = false;
    // Handlers may subscribe while being told; tell the ones present now.
    const auto present = handlers_;
    for (const Entry& entry : present) {
      if (engine::ownerAlive(entry.owner) && entry.handler(args...)) answered = true;
    }
    return answered;
  }

 private:
  struct Entry {
    engine::LifetimeToken owner;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace framework
