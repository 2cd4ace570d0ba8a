// A stop signal ends a script read from a pipe however it falls against the read.
#include "platform/engine/StopSignals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

namespace {

// Standard input replaced by an empty pipe whose writer stays open, as a driver's script
// that waits for its next line; restored afterwards.
class WaitingInput {
 public:
  WaitingInput() {
    EXPECT_EQ(pipe(pipe_), 0);
    saved_ = dup(STDIN_FILENO);
    dup2(pipe_[0], STDIN_FILENO);
  }
  ~WaitingInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
    close(pipe_[0]);
    close(pipe_[1]);
    engine::StopSignals::reset();
  }

 private:
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

TEST(StopSignals, ASignalJustBeforeTheScriptsNextReadEndsThatReadAtOnce) {
  WaitingInput input;
  engine::StopSignals::install();
  std::raise(SIGUSR1);  // after the loop saw no stop, before it reads again
  ASSERT_EQ(engine::StopSignals::requested(), SIGUSR1);
  pollfd in{STDIN_FILENO, POLLIN, 0};
  ASSERT_EQ(poll(&in, 1, 2000), 1) << "the next read of the script would wait for ever";
  char byte = 0;
  EXPECT_EQ(read(STDIN_FILENO, &byte, 1), 0) << "standard input reads as ended";
}

}  // namespace
