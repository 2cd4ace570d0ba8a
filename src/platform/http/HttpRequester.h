#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Service.h"
#include "platform/http/HttpResponse.h"

namespace http {

// HTTP GETs that never hold up a frame: the answer reaches its caller from poll(), between
// frames on the main thread. The app chooses how a build makes them (engine::OutsideWorld).
class HttpRequester : public engine::Service {
 public:
  // The response, or none with the reason (no connection, time-out, error status).
  using Done = std::function<void(std::optional<HttpResponse> response, const std::string& error)>;

  // An empty address fails at once (its answer still waits for poll()).
  virtual void get(const std::string& url, std::chrono::milliseconds timeout, Done done) = 0;
};

}  // namespace http
