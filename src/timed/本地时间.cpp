/*
 * Turns clock times into the stored text and back, and limits them to the years that can be
 * measured. Parsing yields whole seconds, which fun_可计算 must accept before they become a clock
 * time. Text with an offset is worked out by calendar arithmetic alone, while text without one
 * goes through the device's zone rules.
 */
#include "timed/本地时间.h"

#include <cstdio>
#include <cstdlib>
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
  // Rounded down to the second before conversion, so the result does not depend on how to_time_t
  // rounds.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  localtime_r(&seconds, &local);
  const long offset = local.tm_gmtoff / 60;  // minutes east of UTC
  // The sign is printed apart from the digits, since both quotient and remainder of a negative
  // offset are negative: -210 minutes becomes -03:30.
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02} {}{:02}:{:02}", local.tm_year + 1900,
                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                     offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
}

std::optional<std::chrono::sys_seconds> 本地时间::fun_解析(const std::string& text) {
  using namespace std::chrono;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = 0;
  // %n stores how many characters were read and is not counted in the result, so six means all the
  // date and time fields matched. That length marks where the zone text begins.
  if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                  &second, &length) != 6)
    return std::nullopt;
  const std::string zone = text.substr(static_cast<std::size_t>(length));
  if (!zone.empty()) {
    char sign = 0;
    int zoneHours = 0, zoneMinutes = 0, zoneLength = 0;
    // The zone must use up the rest of the text; anything after the minutes makes the whole text
    // unreadable.
    if (std::sscanf(zone.c_str(), " %c%2d:%2d%n", &sign, &zoneHours, &zoneMinutes, &zoneLength) !=
            3 ||
        static_cast<std::size_t>(zoneLength) != zone.size() || (sign != '+' && sign != '-') ||
        zoneHours > 14 || zoneMinutes > 59)
      return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month(month),
                              std::chrono::day(day)};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The sign covers hours and minutes together. Local time is ahead of UTC by the offset, so it
    // is subtracted: 09:10:48 +08:00 becomes 01:10:48 UTC.
    const minutes offset{(sign == '-' ? -1 : 1) * (zoneHours * 60 + zoneMinutes)};
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second} - offset;
  }
  // The older form: local time in the device's zone.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // the clock's own rule for that day
  std::tm normalised = local;
  const std::time_t at = std::mktime(&normalised);
  // mktime moves an impossible date (the 30th of February) to a real one: refuse it.
  if (at == -1 || normalised.tm_mday != day || normalised.tm_mon != month - 1 ||
      normalised.tm_year != year - 1900)
    return std::nullopt;
  return sys_seconds{seconds{at}};
}

// The year is taken in UTC and both end years count in full. The test is made in seconds, before
// the conversion to finer clock ticks that a year such as 9999 could overflow.
std::optional<本地时间::DateTime> 本地时间::fun_可计算(std::chrono::sys_seconds time) {
  using namespace std::chrono;
  const year_month_day date{floor<days>(time)};
  if (date.year() < year{kFirstYear} || date.year() > year{kLastYear}) return std::nullopt;
  return DateTime{time};
}

}  // namespace timed
