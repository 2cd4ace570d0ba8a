#pragma once

#include <memory>
#include <mutex>

namespace framework {

// A lazily created plain object, one per T. The lock only makes first creation
// safe should it ever be reached from another thread; if T's constructor
// throws, the lock is released and the failure reaches the caller.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    std::lock_guard<std::mutex> guard(lockObject_);
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance_;
  static inline std::mutex lockObject_;
};

}  // namespace framework
