#include "platform/http/HttpRequests.h"

#include <utility>

#include "platform/engine/ConditionWait.h"
#include "platform/http/HttpClient.h"

namespace http {

HttpRequests::~HttpRequests() {
  // Set before joining, so that join need not sit out the time-outs.
  cancelled_ = true;
  for (auto& thread : threads_)
    thread.join();
}

void HttpRequests::answer(std::function<void()> delivery) {
  {
    std::lock_guard lock(mutex_);
    answered_.push_back(std::move(delivery));
    // Under the same lock as the push: whoever sees zero finds every answer queued.
    --running_;
  }
  idle_.notify_all();
}

void HttpRequests::get(const std::string& url, std::chrono::milliseconds timeout, Done done) {
  ++pending_;
  {
    std::lock_guard lock(mutex_);
    ++running_;
  }
  if (url.empty()) {
    answer([done = std::move(done)] { done(std::nullopt, "no address"); });
    return;
  }
  threads_.emplace_back([this, url, timeout, done = std::move(done)] {
    std::string error;
    auto response = HttpClient::get(url, timeout, &error, &cancelled_);
    answer([done, response = std::move(response), error] { done(response, error); });
  });
}

void HttpRequests::poll() {
  // Every request delivered: nothing can be waiting, and no lock is needed to know it.
  if (pending_ == 0) return;
  std::unique_lock lock(mutex_);
  if (answered_.empty()) return;  // the usual frame, with nothing to build a queue for
  std::deque<std::function<void()>> arrived = std::exchange(answered_, {});
  lock.unlock();
  for (auto& delivery : arrived) {
    --pending_;
    delivery();
  }
}

bool HttpRequests::waitUntilAnswered(std::chrono::milliseconds timeout) {
  if (pending_ == 0) return true;  // none running either
  std::unique_lock lock(mutex_);
  return engine::waitUntilDone(idle_, lock, timeout, [this] { return running_ == 0; });
}

}  // namespace http
