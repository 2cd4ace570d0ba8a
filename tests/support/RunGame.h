#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct GameOutcome {
  int status;       // the exit status, or 128+N when signal N ended it
  std::string out;  // stdout and stderr together
};

// Runs the real executable through the shell, as a player's shell would; `prefix` goes
// before it (environment, ulimit, a changed user).
inline GameOutcome runGame(const std::string& arguments, const std::string& prefix = "") {
  const std::string command = prefix + " " + XIANTU_BINARY + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe))
    out += buffer.data();
  const int status = pclose(pipe);
  if (WIFSIGNALED(status)) return {128 + WTERMSIG(status), out};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace testing_support
