#include "framework/RecordJson.h"

#include "platform/engine/JsonParsing.h"
#include "platform/engine/TextClip.h"

namespace framework {

namespace {

// What was found instead, short enough for a log line.
std::string describe(const Json& found) {
  if (found.is_object()) return "an object";
  if (found.is_array()) return "an array";
  if (found.is_null()) return "null";
  return std::string(found.type_name()) + " " + engine::clipped(toJsonText(found), 40);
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
  std::optional<Json> json = engine::parseJson<Json>(text, error);
  if (!json) error = "invalid JSON: " + error;
  return json;
}

}  // namespace framework
