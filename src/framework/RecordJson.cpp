#include "framework/RecordJson.h"

namespace framework {

namespace {

// What was found instead, short enough for a log line.
std::string describe(const Json& found) {
  if (found.is_object()) return "an object";
  if (found.is_array()) return "an array";
  if (found.is_null()) return "null";
  std::string text = toJsonText(found);
  constexpr std::size_t kLongest = 40;
  if (text.size() > kLongest) {
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut;  // whole characters
    text = text.substr(0, cut) + "...";
  }
  return std::string(found.type_name()) + " " + text;
}

}  // namespace

bool JsonDecodeContext::fail(std::string_view problem) {
  error_ = path_.empty() ? std::string(problem) : path_ + ": " + std::string(problem);
  return false;
}

bool JsonDecodeContext::wrongType(std::string_view expected, const Json& found) {
  return fail("expected " + std::string(expected) + ", found " + describe(found));
}

std::string toJsonText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseJsonText(std::string_view text, std::string& error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& failure) {
    error = std::string("invalid JSON: ") + failure.what();
    return std::nullopt;
  }
}

}  // namespace framework
