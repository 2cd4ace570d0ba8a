#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/WorkerThread.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequester.h"

namespace http {

// The native HTTP GETs (libcurl): each runs on a thread of its own and its answer waits for
// poll(), which the runtime calls between frames on the main thread.
class HttpRequests : public HttpRequester {
 public:
  HttpRequests() = default;
  HttpRequests(const HttpRequests&) = delete;
  HttpRequests& operator=(const HttpRequests&) = delete;
  // Cancels the requests still under way (their answers are dropped) and joins them.
  ~HttpRequests() override;

  void get(const std::string& url, std::chrono::milliseconds timeout, Done done) override;
  // Requests whose answer has not reached its caller yet; main thread.
  int pending() const { return pending_; }

  void poll() override;
  bool waitUntilAnswered(std::chrono::milliseconds timeout) override;

 private:
  void answer(std::function<void()> delivery);

  std::mutex mutex_;  // guards running_ and answered_, shared with the request threads
  std::condition_variable idle_;
  int running_ = 0;
  std::deque<std::function<void()>> answered_;
  std::atomic<bool> cancelled_ = false;
  int pending_ = 0;
  std::vector<engine::WorkerThread> threads_;
};

}  // namespace http
