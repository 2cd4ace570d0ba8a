#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ui {

// A list of handlers for one event: set() replaces them all, add() appends.
// Handlers may change the list while it runs; the ones present at the start run.
template <class... Args>
class EventHandlers {
 public:
  using Handler = std::function<void(Args...)>;

  void set(Handler handler) {
    handlers_.clear();
    if (handler) handlers_.push_back(std::move(handler));
  }
  void add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  std::size_t count() const { return handlers_.size(); }

  void invoke(Args... args) const {
    const auto present = handlers_;
    for (const auto& handler : present)
      handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace ui
