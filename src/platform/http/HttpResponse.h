#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace http {

// What a server answered: the status and the headers in the order they came.
struct HttpResponse {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the last header of that name (names compare without case, as HTTP
  // defines them); none when the response has no such header.
  std::optional<std::string> header(const std::string& name) const;
};

}  // namespace http
