#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace adnet {

// The network's own thread: runs posted tasks one at a time, in the order posted.
// Tasks may post further tasks. The destructor lets the queued tasks finish, then joins.
// A build without threads runs each task as it is posted (after the one running).
class EventThread {
 public:
  EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;
  ~EventThread();

  // From any thread.
  void post(std::function<void()> task);
  // Waits until nothing is queued or running; false when `timeout` passed first.
  bool waitUntilIdle(std::chrono::milliseconds timeout);

 private:
  void run();
  void runPostedHere();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;  // a task is being run
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the fields above exist
};

}  // namespace adnet
