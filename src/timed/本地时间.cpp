#include "timed/本地时间.h"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "platform/engine/Runtime.h"

namespace timed {

本地时间::DateTime 本地时间::fun_现在() {
  // The engine's clock knows the date: headless runs fast-forward it together with play.
  if (engine::Runtime* runtime = engine::Runtime::currentOrNull())
    return runtime->clock().wallTime();
  return std::chrono::system_clock::now();
}

std::string 本地时间::fun_文本(DateTime time) {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<本地时间::DateTime> 本地时间::fun_解析(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = 0;
  if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                  &second, &length) != 6 ||
      static_cast<std::size_t>(length) != text.size())
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // the clock's own rule for that day
  std::tm normalised = local;
  const std::time_t seconds = std::mktime(&normalised);
  // mktime moves an impossible date (the 30th of February) to a real one: refuse it.
  if (seconds == -1 || normalised.tm_mday != day || normalised.tm_mon != month - 1 ||
      normalised.tm_year != year - 1900)
    return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace timed
