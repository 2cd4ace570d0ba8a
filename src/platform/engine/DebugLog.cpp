/*
 * Sends every line through one spdlog logger whose first sink is stderr, followed by at most one
 * file sink. Replacing the file and changing the stderr level both find their sink by that order.
 */
#include "platform/engine/DebugLog.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <system_error>

#include "platform/engine/TextClip.h"

namespace engine {

namespace {
spdlog::level::level_enum toSpdlog(DebugLog::Level level) {
  switch (level) {
    case DebugLog::Level::Debug:
      return spdlog::level::debug;
    case DebugLog::Level::Info:
      return spdlog::level::info;
    case DebugLog::Level::Warning:
      return spdlog::level::warn;
    case DebugLog::Level::Error:
      return spdlog::level::err;
    case DebugLog::Level::Off:
      return spdlog::level::off;
  }
  // Reached only by a value outside the enum.
  return spdlog::level::info;
}
}  // namespace

DebugLog& DebugLog::shared() {
  static DebugLog log;
  return log;
}

DebugLog::DebugLog() {
  auto stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  stderrSink->set_level(spdlog::level::warn);
  logger_ = std::make_shared<spdlog::logger>("xiantu", stderrSink);
  // The logger passes everything from debug up, so each sink filters for itself: stderr starts at
  // warnings, while an opened file takes debug lines too.
  logger_->set_level(spdlog::level::debug);
  logger_->set_pattern("[%H:%M:%S.%e] %l: %v");
}

void DebugLog::openFile(const std::filesystem::path& folder) {
  // A failure here is not reported by itself; it shows when the file cannot be opened below.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  try {
    auto fileSink =
        std::make_shared<spdlog::sinks::basic_file_sink_mt>((folder / "debug.log").string());
    fileSink->set_level(spdlog::level::debug);
    auto& sinks = logger_->sinks();
    // The new sink already exists at this point, so a failed opening leaves the previous file in
    // use.
    if (sinks.size() > 1) sinks.pop_back();
    sinks.push_back(fileSink);
  } catch (const spdlog::spdlog_ex& failure) {
    logger_->warn("debug log file not opened in {}: {}", folder.string(), failure.what());
  }
}

void DebugLog::setStderrLevel(Level level) {
  logger_->sinks().front()->set_level(toSpdlog(level));
}

void DebugLog::write(Level level, const std::string& line) {
  // A damaged save or package can hold huge texts; the log quotes only their start.
  if (line.size() > kLogLineLimit) {
    logger_->log(toSpdlog(level), clipped(line, kLogLineLimit));
  } else {
    logger_->log(toSpdlog(level), line);
  }
  // Lower levels may wait in the file's buffer; a warning or an error pushes them out together
  // with itself.
  if (level >= Level::Warning) logger_->flush();
}

}  // namespace engine
