#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

namespace spdlog {
class logger;
}

namespace engine {

// The engine's debug log: plain lines to stderr and, once opened, to a file
// under the state folder. Nothing in the game reads it.
class DebugLog {
 public:
  enum class Level { Debug, Info, Warning, Error, Off };

  static DebugLog& shared();

  // Adds the file sink (the folder is created). Safe to call again with another folder.
  void openFile(const std::filesystem::path& folder);
  void setStderrLevel(Level level);

  void write(Level level, const std::string& line);

  template <class... Args>
  void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void warn(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
  }

 private:
  DebugLog();
  std::shared_ptr<spdlog::logger> logger_;
};

inline DebugLog& log() {
  return DebugLog::shared();
}

}  // namespace engine
