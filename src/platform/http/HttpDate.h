#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace http {

// The date format of HTTP headers ("Sun, 06 Nov 1994 08:49:37 GMT", always GMT).
class HttpDate {
 public:
  // The instant, or none for a text that is not such a date (also an impossible day). In
  // seconds, which hold every four-digit year (the clock's nanoseconds do not).
  static std::optional<std::chrono::sys_seconds> parse(std::string_view text);
};

}  // namespace http
