#pragma once

#include <functional>
#include <thread>

namespace engine {

// Work that runs beside the game on a thread of its own. A build without threads (the
// browser's) runs it where it is started, before the constructor returns: the work's
// answers then wait for the main thread's next look as they would otherwise.
class WorkerThread {
 public:
  // False in a build whose program has a single thread.
  static constexpr bool kThreads =
#ifdef XIANTU_SINGLE_THREADED
      false;
#else
      true;
#endif

  explicit WorkerThread(std::function<void()> work);
  WorkerThread(WorkerThread&&) = default;
  WorkerThread& operator=(WorkerThread&&) = default;
  ~WorkerThread();

  // Waits until the work has finished.
  void join();
  // Lets the work finish on its own; it must hold nothing of its starter's.
  void detach();

 private:
  std::thread thread_;
};

}  // namespace engine
