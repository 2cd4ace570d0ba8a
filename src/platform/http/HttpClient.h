#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace http {

class CurlLibrary;

// What a server answered: the status and the headers in the order they came.
struct HttpResponse {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the last header of that name (names compare without case, as HTTP
  // defines them); none when the response has no such header.
  std::optional<std::string> header(const std::string& name) const;
};

// Plain HTTP GETs (libcurl, opened at the first request). The caller waits for the answer, at most
// for the time-out.
class HttpClient {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

  // The response, or none with the reason in *error when there is no connection, the
  // time-out passes or the server answers with an error status (400 and above). Setting
  // *cancel (from another thread) gives up within about a second.
  static std::optional<HttpResponse> get(const std::string& url,
                                         std::chrono::milliseconds timeout = kDefaultTimeout,
                                         std::string* error = nullptr,
                                         const std::atomic<bool>* cancel = nullptr);
  // The same through the given libcurl rather than the process's (tests: one that cannot be
  // opened); it must outlive the request.
  static std::optional<HttpResponse> get(const CurlLibrary& curl, const std::string& url,
                                         std::chrono::milliseconds timeout,
                                         std::string* error = nullptr,
                                         const std::atomic<bool>* cancel = nullptr);
};

}  // namespace http
