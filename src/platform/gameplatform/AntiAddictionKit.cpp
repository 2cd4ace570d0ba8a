/*
 * Passes a user to the game's prompt and the answer's code to the result handler, so init() and
 * setPrompt() must come before startup().
 */
#include "platform/gameplatform/AntiAddictionKit.h"

namespace gameplatform {

void AntiAddictionKit::init(Config config, ResultHandler handler) {
  config_ = std::move(config);
  handler_ = std::move(handler);
  initialized_ = true;
}

void AntiAddictionKit::startup(const std::string& userIdentifier) {
  ++startups_;
  if (!initialized_ || config_.gameIdentifier.empty() || !prompt_) {
    answer(kInvalidClientOrNetworkError);
    return;
  }
  prompt_(userIdentifier);
}

void AntiAddictionKit::answer(int code) {
  if (!handler_) return;
  // Only kLoginSuccess gets an empty message.
  handler_(code, code == kLoginSuccess ? "" : "verification not passed");
}

}  // namespace gameplatform
