#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "platform/http/HttpResponse.h"

namespace http {

class CurlLibrary;

// Plain HTTP GETs (libcurl, opened at the first request). The caller waits for the answer, at most
// for the time-out. The browser build has none: it asks with the page's own requests
// (web/FetchHttpRequester).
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
