/*
 * Parses a date by consuming the text from the front: each helper checks its piece and cuts it
 * off, so the order of calls in parse() is the grammar. The first mismatch ends the parse with
 * none. The fields are range-checked only once the whole text has been used up.
 */
#include "platform/http/HttpDate.h"

#include <array>
#include <charconv>
#include <string>

namespace http {

namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu",
                                                    "Fri", "Sat", "Sun"};

// Reads exactly `digits` digits at the front of text.
bool takeNumber(std::string_view& text, std::size_t digits, int& value) {
  // A failure leaves text and value untouched.
  if (text.size() < digits) return false;
  for (std::size_t i = 0; i < digits; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  // The digit check above keeps out a minus sign, which from_chars would accept.
  std::from_chars(text.data(), text.data() + digits, value);
  text.remove_prefix(digits);
  return true;
}

bool take(std::string_view& text, std::string_view expected) {
  if (text.substr(0, expected.size()) != expected) return false;
  text.remove_prefix(expected.size());
  return true;
}

}  // namespace

std::optional<std::chrono::sys_seconds> HttpDate::parse(std::string_view text) {
  using namespace std::chrono;
  // "Sun, " is optional; when present it must be a weekday.
  if (text.size() > 5 && text[3] == ',') {
    bool weekday = false;
    for (const auto name : kWeekdays)
      weekday = weekday || text.substr(0, 3) == name;
    if (!weekday) return std::nullopt;
    text.remove_prefix(4);
    if (!take(text, " ")) return std::nullopt;
  }
  int day = 0, yearNumber = 0, hour = 0, minute = 0, second = 0;
  if (!takeNumber(text, 2, day) || !take(text, " ")) return std::nullopt;
  // Zero means no name matched; "Nov" is found at index 10 and gives 11.
  unsigned monthNumber = 0;
  for (unsigned i = 0; i < kMonths.size(); ++i) {
    if (text.substr(0, 3) == kMonths[i]) monthNumber = i + 1;
  }
  if (monthNumber == 0) return std::nullopt;
  // The match above proves that three characters are there to remove.
  text.remove_prefix(3);
  if (!take(text, " ") || !takeNumber(text, 4, yearNumber) || !take(text, " ") ||
      !takeNumber(text, 2, hour) || !take(text, ":") || !takeNumber(text, 2, minute) ||
      !take(text, ":") || !takeNumber(text, 2, second) || !take(text, " GMT") || !text.empty())
    return std::nullopt;
  const year_month_day date{year{yearNumber}, month{monthNumber},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Second 60 admits a leap second, so 23:59:60 becomes 00:00:00 of the next day; date.ok() turns
  // away 30 Feb.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  // Whole seconds hold any year a date can name; the caller decides what it can measure.
  return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace http
