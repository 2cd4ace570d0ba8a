#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// A real child process with its stdin and stdout on pipes, for the crash tests.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& command) {
    int channel[2];
    int orders[2];
    if (pipe(channel) != 0 || pipe(orders) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, orders[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, orders[1]);
    std::vector<char*> arguments;
    for (const std::string& word : command)
      arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    const int failed =
        posix_spawn(&pid_, command.at(0).c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    close(orders[0]);
    output_ = channel[0];
    input_ = orders[1];
    if (failed != 0) throw std::runtime_error("cannot start " + command.at(0));
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) killNow();
    close(output_);
    if (input_ >= 0) close(input_);
  }

  void writeLine(const std::string& text) {
    const std::string line = text + "\n";
    if (write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      ADD_FAILURE() << "the child is not listening";
    }
  }

  // The next line the child prints, or "" if it printed none in time.
  std::string readLine(std::chrono::seconds timeout = std::chrono::seconds(60)) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char byte = 0;
      if (read(output_, &byte, 1) != 1) return line;  // the child is gone
      if (byte == '\n') return line;
      line += byte;
    }
    return line;
  }

  // The end of the child's input, as at the end of a script it reads.
  void closeInput() {
    close(input_);
    input_ = -1;
  }

  void sendSignal(int signal) { kill(pid_, signal); }

  // SIGKILL, like the system ending the app; returns the signal that ended it (-1: it had exited).
  int killNow() {
    kill(pid_, SIGKILL);
    return waitForEnd();
  }
  // Waits for the child to end by itself; its exit status, or -1 when a signal ended it.
  int waitForExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The same for a child that may hang: nothing while it still runs after `timeout` (the
  // destructor then kills it).
  std::optional<int> waitForExitWithin(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      ::usleep(20'000);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int waitForEnd() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  int input_ = -1;
};

}  // namespace testing_support
