#pragma once

#include <deque>
#include <functional>

#include "platform/http/HttpRequester.h"

namespace http {

// The browser build's HTTP: the page's own fetch(), asked for the headers only (a HEAD
// request; the game reads nothing else: the network time is an answer's Date). The
// answer comes back to the page's event loop and waits for poll(), as a request thread's
// would. A request still out when the requester goes is dropped on its return.
class FetchHttpRequester final : public HttpRequester {
 public:
  FetchHttpRequester() = default;
  FetchHttpRequester(const FetchHttpRequester&) = delete;
  FetchHttpRequester& operator=(const FetchHttpRequester&) = delete;
  ~FetchHttpRequester() override;

  void get(const std::string& url, std::chrono::milliseconds timeout, Done done) override;
  void poll() override;
  // The page's one thread cannot wait for its own event loop: true when nothing is out.
  bool waitUntilAnswered(std::chrono::milliseconds timeout) override;

  // From the page, when request `id` came back: its status (0: none, with the reason in
  // `text`) and its header lines.
  static void answered(int id, int status, const char* text);

 private:
  int running_ = 0;
  std::deque<std::function<void()>> answered_;
};

}  // namespace http
