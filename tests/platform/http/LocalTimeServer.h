#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

// A real HTTP server on 127.0.0.1 whose answer the test sets: the "Date" headers, the
// status, or no answer until the test lets it go (a server too slow for the time-out).
class LocalTimeServer {
 public:
  LocalTimeServer() {
    server_.Get("/", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      ++requests_;
      released_.wait(lock, [this] { return !hold_; });
      response.status = status_;
      for (const auto& date : dates_)
        response.headers.emplace("Date", date);
      response.set_content("ok", "text/plain");
    });
    server_.Get("/ready", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ready", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from bind on, so this waits until the server loop answers it.
    httplib::Client self("127.0.0.1", port_);
    const auto ready = self.Get("/ready");
    if (!ready || ready->status != 200)
      throw std::runtime_error("the local time server did not start");
  }
  ~LocalTimeServer() {
    release();
    server_.stop();
    thread_.join();
  }
  LocalTimeServer(const LocalTimeServer&) = delete;
  LocalTimeServer& operator=(const LocalTimeServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }

  // Every answer carries these "Date" headers (none: no header at all).
  void answer(std::vector<std::string> dates, int status = 200) {
    std::lock_guard lock(mutex_);
    dates_ = std::move(dates);
    status_ = status;
  }
  void answerDate(const std::string& date) { answer({date}); }
  // Requests wait, unanswered, until release().
  void hold() {
    std::lock_guard lock(mutex_);
    hold_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      hold_ = false;
    }
    released_.notify_all();
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A port on which nothing listens: a server that is down.
  static std::string downUrl() {
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    return "http://127.0.0.1:" + std::to_string(port) + "/";  // closed when probe goes
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::string> dates_;
  int status_ = 200;
  bool hold_ = false;
  int requests_ = 0;
};

}  // namespace testing_http
