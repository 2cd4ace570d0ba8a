#include "platform/web/FetchHttpRequester.h"

#include <emscripten.h>

#include <map>
#include <string_view>
#include <utility>

namespace http {

namespace {

struct Request {
  FetchHttpRequester* requester;
  std::string url;
  HttpRequester::Done done;
};
std::map<int, Request>& requests() {
  static std::map<int, Request> running;
  return running;
}
int nextId = 1;

EM_JS(void, xiantu_fetch_head, (int id, const char* url, int timeoutMs), {
  var controller = new AbortController();
  var timer = setTimeout(
      function() { controller.abort(); }, timeoutMs);
  var done = function(status, text) {
    clearTimeout(timer);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    _xiantu_fetch_answered(id, status, copy);
    _free(copy);
  };
  fetch(UTF8ToString(url), {method : "HEAD", cache : "no-store", signal : controller.signal})
      .then(
          function(response) {
            var lines = "";
            response.headers.forEach(
                function(value, name) { lines += name + ": " + value + "\n"; });
            done(response.status, lines);
          },
          function(error) { done(0, String(error)); });
});

}  // namespace

FetchHttpRequester::~FetchHttpRequester() {
  for (auto& [id, request] : requests()) {
    if (request.requester == this) request.requester = nullptr;  // dropped on its return
  }
}

void FetchHttpRequester::get(const std::string& url, std::chrono::milliseconds timeout, Done done) {
  ++running_;
  if (url.empty()) {
    answered_.push_back([done = std::move(done)] { done(std::nullopt, "no address"); });
    --running_;
    return;
  }
  const int id = nextId++;
  requests().emplace(id, Request{this, url, std::move(done)});
  xiantu_fetch_head(id, url.c_str(), static_cast<int>(timeout.count()));
}

void FetchHttpRequester::answered(int id, int status, const char* text) {
  const auto found = requests().find(id);
  if (found == requests().end()) return;
  Request request = std::move(found->second);
  requests().erase(found);
  if (!request.requester) return;
  FetchHttpRequester& requester = *request.requester;
  --requester.running_;
  if (status == 0 || status >= 400) {
    const std::string why = status == 0
                                ? "no answer from " + request.url + ": " + text
                                : "HTTP status " + std::to_string(status) + " from " + request.url;
    requester.answered_.push_back(
        [done = std::move(request.done), why] { done(std::nullopt, why); });
    return;
  }
  HttpResponse response;
  response.status = status;
  std::string_view lines(text);
  while (!lines.empty()) {
    const auto end = lines.find('\n');
    response.addHeaderLine(lines.substr(0, end));
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
  }
  requester.answered_.push_back(
      [done = std::move(request.done), response = std::move(response)] { done(response, {}); });
}

void FetchHttpRequester::poll() {
  std::deque<std::function<void()>> arrived = std::exchange(answered_, {});
  for (auto& delivery : arrived)
    delivery();
}

bool FetchHttpRequester::waitUntilAnswered(std::chrono::milliseconds) {
  return running_ == 0;
}

}  // namespace http

extern "C" EMSCRIPTEN_KEEPALIVE void xiantu_fetch_answered(int id, int status, const char* text) {
  http::FetchHttpRequester::answered(id, status, text);
}
