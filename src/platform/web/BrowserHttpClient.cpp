// The browser build's HTTP client: the page's own request (XMLHttpRequest), asked for the
// headers only. The game reads nothing else: the network time is the Date of an answer.
// The browser has a single thread here, so the request waits where it is asked, as a
// request thread's caller would; the address is the page's own server, close at hand.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/http/HttpClient.h"

namespace http {

namespace {

// "status\nName: value\r\n..." or "0\nwhy"; the caller frees it.
EM_JS(char*, xiantu_request_headers, (const char* url), {
  var answer;
  try {
    var request = new XMLHttpRequest();
    request.open('HEAD', UTF8ToString(url), false);
    request.send();
    answer = request.status + '\n' + request.getAllResponseHeaders();
  } catch (error) {
    answer = '0\n' + error;
  }
  var size = lengthBytesUTF8(answer) + 1;
  var text = _malloc(size);
  stringToUTF8(answer, text, size);
  return text;
});

}  // namespace

std::optional<HttpResponse> HttpClient::get(const std::string& url,
                                            std::chrono::milliseconds timeout, std::string* error,
                                            const std::atomic<bool>* cancel) {
  (void)timeout;  // a waiting request of the page's cannot have a limit of its own
  if (cancel && cancel->load()) {
    if (error) *error = "cancelled";
    return std::nullopt;
  }
  const std::unique_ptr<char, decltype(&std::free)> answer(xiantu_request_headers(url.c_str()),
                                                           &std::free);
  std::string_view text(answer.get());
  const auto firstLine = text.find('\n');
  HttpResponse response;
  response.status = std::strtol(answer.get(), nullptr, 10);
  text.remove_prefix(firstLine == std::string_view::npos ? text.size() : firstLine + 1);
  if (response.status == 0) {
    if (error) *error = "no answer from " + url + (text.empty() ? "" : ": " + std::string(text));
    return std::nullopt;
  }
  if (response.status >= 400) {
    if (error) *error = "HTTP status " + std::to_string(response.status) + " from " + url;
    return std::nullopt;
  }
  while (!text.empty()) {
    const auto end = text.find('\n');
    response.addHeaderLine(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return response;
}

}  // namespace http
