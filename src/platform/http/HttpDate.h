#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace http {

// The date format of HTTP headers ("Sun, 06 Nov 1994 08:49:37 GMT", always GMT).
class HttpDate {
 public:
  // The instant, or none for a text that is not such a date (also an impossible day).
  static std::optional<std::chrono::system_clock::time_point> parse(std::string_view text);
};

}  // namespace http
