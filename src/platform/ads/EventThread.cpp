#include "platform/ads/EventThread.h"

#include "platform/engine/ConditionWait.h"
#include "platform/engine/WorkerThread.h"

namespace adnet {

EventThread::EventThread() {
  if constexpr (engine::WorkerThread::kThreads) thread_ = std::thread([this] { run(); });
}

EventThread::~EventThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void EventThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  if (!thread_.joinable()) {
    runPostedHere();
    return;
  }
  wake_.notify_one();
}

void EventThread::runPostedHere() {
  // A task that posts finds the loop under way: its task runs next, in order.
  if (running_) return;
  while (!tasks_.empty()) {
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    task();
    running_ = false;
  }
}

bool EventThread::waitUntilIdle(std::chrono::milliseconds timeout) {
  if (!thread_.joinable()) return true;  // everything posted has run already
  std::unique_lock lock(mutex_);
  return engine::waitUntilDone(idle_, lock, timeout,
                               [this] { return tasks_.empty() && !running_; });
}

void EventThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) break;  // stopping, and everything queued has run
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    // Never hold the lock while a task runs: it may post, and it runs the listener's code.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace adnet
