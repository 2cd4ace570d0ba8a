#include "platform/engine/WorkerThread.h"

#include <utility>

namespace engine {

WorkerThread::WorkerThread(std::function<void()> work) {
  if constexpr (kThreads) {
    thread_ = std::thread(std::move(work));
  } else {
    work();
  }
}

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::join() {
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::detach() {
  if (thread_.joinable()) thread_.detach();
}

}  // namespace engine
