#pragma once

#include <functional>
#include <string>

namespace gameplatform {

// Stand-in for the platform's real-name age-verification kit. startup() asks the player
// through the prompt the game gives it (a small dialog); the answer comes back through
// the result handler with the platform's result codes.
class AntiAddictionKit {
 public:
  // The platform's result codes.
  static constexpr int kLoginSuccess = 500;  // verified: may play
  static constexpr int kExited = 1000;
  static constexpr int kSwitchAccount = 1001;
  static constexpr int kPeriodRestrict = 1030;
  static constexpr int kDurationLimit = 1050;
  static constexpr int kAgeLimit = 1100;
  static constexpr int kInvalidClientOrNetworkError = 1200;
  static constexpr int kRealNameStop = 9002;

  struct Config {
    std::string gameIdentifier;
    bool useTapLogin = true;
    bool showSwitchAccount = false;
  };
  using ResultHandler = std::function<void(int code, const std::string& message)>;
  // Shows the question; the one who answers calls answer(code).
  using Prompt = std::function<void(const std::string& userIdentifier)>;

  void init(Config config, ResultHandler handler);
  void setPrompt(Prompt prompt) { prompt_ = std::move(prompt); }
  bool initialized() const { return initialized_; }

  // Starts the verification for that user; without a game id or a prompt it answers
  // kInvalidClientOrNetworkError at once.
  void startup(const std::string& userIdentifier);
  // The player's answer to the prompt.
  void answer(int code);
  int startups() const { return startups_; }

 private:
  Config config_;
  ResultHandler handler_;
  Prompt prompt_;
  bool initialized_ = false;
  int startups_ = 0;
};

}  // namespace gameplatform
