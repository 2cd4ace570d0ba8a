#include "platform/http/HttpClient.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/http/CurlLibrary.h"

namespace http {

namespace {

// One header line at a time; a redirect or a "100 Continue" starts a new header block,
// so only the final response's headers are kept.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& response = *static_cast<HttpResponse*>(user);
  const std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    response.headers.clear();
    return line.size();
  }
  response.addHeaderLine(line);
  return line.size();
}

// The body is not needed: only the headers are read.
std::size_t ignoreBody(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

// The answer of a request running on its own thread, shared with the thread so that a
// caller that stops waiting leaves it nothing dangling.
struct PendingAnswer {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::optional<HttpResponse> response;
  std::string error;
};

std::optional<HttpResponse> performGet(const CurlLibrary& curl, const std::string& url,
                                       std::chrono::milliseconds timeout, std::string* error);

// A null library is the process's, opened on the request's own thread.
std::optional<HttpResponse> getOnItsOwnThread(const CurlLibrary* curl, const std::string& url,
                                              std::chrono::milliseconds timeout, std::string* error,
                                              const std::atomic<bool>* cancel) {
  // libcurl's own limit does not hold for name resolution: its resolver thread is joined
  // when the handle is released, which waits for the system resolver (seconds under load).
  // So the request runs on a thread of its own and the caller waits only for the limit.
  auto pending = std::make_shared<PendingAnswer>();
  std::thread([pending, curl, url, timeout] {
    // The process's libcurl is opened here, off the caller's thread, at the first request.
    const CurlLibrary& library = curl ? *curl : CurlLibrary::shared();
    std::string failure;
    std::optional<HttpResponse> response = performGet(library, url, timeout, &failure);
    std::lock_guard lock(pending->mutex);
    pending->response = std::move(response);
    pending->error = std::move(failure);
    pending->finished = true;
    pending->done.notify_all();
  }).detach();
  std::unique_lock lock(pending->mutex);
  // A little grace beyond the limit, so libcurl's own time-out is the one normally seen.
  // The wait looks at *cancel now and then; the request's thread holds nothing of the caller.
  const auto deadline = std::chrono::steady_clock::now() + timeout + std::chrono::milliseconds(100);
  const auto slice = std::chrono::milliseconds(50);
  while (!pending->done.wait_for(lock, slice, [&] { return pending->finished; })) {
    if (cancel && cancel->load()) {
      if (error) *error = "cancelled";
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      if (error) *error = "no answer within " + std::to_string(timeout.count()) + " ms";
      return std::nullopt;
    }
  }
  if (!pending->response && error) *error = pending->error;
  return std::move(pending->response);
}

}  // namespace

std::optional<HttpResponse> HttpClient::get(const std::string& url,
                                            std::chrono::milliseconds timeout, std::string* error,
                                            const std::atomic<bool>* cancel) {
  return getOnItsOwnThread(nullptr, url, timeout, error, cancel);
}

std::optional<HttpResponse> HttpClient::get(const CurlLibrary& curl, const std::string& url,
                                            std::chrono::milliseconds timeout, std::string* error,
                                            const std::atomic<bool>* cancel) {
  return getOnItsOwnThread(&curl, url, timeout, error, cancel);
}

namespace {

std::optional<HttpResponse> performGet(const CurlLibrary& curl, const std::string& url,
                                       std::chrono::milliseconds timeout, std::string* error) {
  if (!curl.loaded()) {
    if (error) *error = curl.error();
    return std::nullopt;
  }
  // Released on every path, answered or not.
  std::unique_ptr<CURL, decltype(curl.easyCleanup)> handle(curl.easyInit(), curl.easyCleanup);
  if (!handle) {
    if (error) *error = "curl_easy_init failed";
    return std::nullopt;
  }
  HttpResponse response;
  CURL* easy = handle.get();
  curl.easySetopt(easy, CURLOPT_URL, url.c_str());
  curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe off threads
  curl.easySetopt(easy, CURLOPT_FAILONERROR, 1L);
  curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
  curl.easySetopt(easy, CURLOPT_HEADERDATA, &response);
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &ignoreBody);
  const CURLcode result = curl.easyPerform(easy);
  if (result != CURLE_OK) {
    if (error) *error = curl.easyStrerror(result);
    return std::nullopt;
  }
  curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace

}  // namespace http
