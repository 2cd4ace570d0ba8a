#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/DebugLog.h"

namespace combat_testing {

// Sends the engine's debug log to a fresh file for one test and reads it back,
// so a test can tell which lines were written and at which level.
class DebugLogCapture {
 public:
  DebugLogCapture() {
    static std::atomic<int> serial = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("xiantu-log-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(folder_);
    engine::log().openFile(folder_);
  }
  DebugLogCapture(const DebugLogCapture&) = delete;
  DebugLogCapture& operator=(const DebugLogCapture&) = delete;
  ~DebugLogCapture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The level names ("info", "warning", "error") of the lines carrying `text`, in order.
  std::vector<std::string> levelsOf(const std::string& text) {
    std::vector<std::string> levels;
    for (const std::string& line : lines()) {
      const auto at = line.find(text);
      if (at == std::string::npos) continue;
      const std::string prefix = line.substr(0, at);
      for (const char* level : {"info", "warning", "error", "debug"}) {
        if (prefix.find(level) != std::string::npos) {
          levels.push_back(level);
          break;
        }
      }
    }
    return levels;
  }

 private:
  std::vector<std::string> lines() {
    // Only warnings flush the file; this one makes every earlier line readable.
    engine::log().warn("{}", kCheckpoint);
    std::ifstream file(folder_ / "debug.log");
    EXPECT_TRUE(file.is_open()) << "no debug log under " << folder_;
    std::vector<std::string> all;
    for (std::string line; std::getline(file, line);) {
      if (line.find(kCheckpoint) == std::string::npos) all.push_back(line);
    }
    return all;
  }

  static constexpr const char* kCheckpoint = "(log capture checkpoint)";
  std::filesystem::path folder_;
};

}  // namespace combat_testing
