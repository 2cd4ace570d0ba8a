#pragma once

#include <optional>
#include <string>
#include <string_view>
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
  // Keeps the header of one "Name: value" line; a line without a colon (the blank one
  // ending the block) is passed over.
  void addHeaderLine(std::string_view line);
};

}  // namespace http
