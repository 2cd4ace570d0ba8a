#include "app/SettingRules.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/engine/JsonParsing.h"
#include "platform/engine/TextClip.h"

namespace app {

namespace {

using Kind = SettingRules::Kind;
using Json = nlohmann::json;

// Whole-number settings fit in an int, and none needs more than a million.
constexpr double kLargestCount = 1'000'000;

// The text as JSON, or none when it is none.
std::optional<Json> asJson(const std::string& text) {
  std::string unused;
  return engine::parseJson<Json>(text, unused);
}

std::string describeRange(const SettingRules::Rule& rule) {
  // The bounds are whole numbers: shown as such, not as 1e+06.
  return fmt::format("from {} to {}", static_cast<std::int64_t>(rule.lowest),
                     static_cast<std::int64_t>(rule.highest));
}

bool isWholeIn(const Json& value, const SettingRules::Rule& rule) {
  if (!value.is_number_integer()) return false;
  const double number = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                   : static_cast<double>(value.get<std::int64_t>());
  return number >= rule.lowest && number <= rule.highest;
}

}  // namespace

const std::vector<SettingRules::Rule>& SettingRules::all() {
  static const std::vector<Rule> rules = {
      // Most frames a second while something moves; more than a display shows only burns a core.
      {"frameCap", Kind::WholeNumber, 1, 240},
      {"font", Kind::Text},
      {"timeServer", Kind::Text},
      {"timeServerTimeoutMs", Kind::WholeNumber, 1, 60'000},
      {"links.chatGroup", Kind::Text},
      {"ads.appId", Kind::Text},
      {"ads.appKey", Kind::Text},
      {"ads.placementId", Kind::Text},
      {"ads.fill", Kind::Boolean},
      {"ads.failure", Kind::Choice, 0, 0, {"none", "load", "playback", "close"}},
      {"ads.videoSeconds", Kind::Number, 1, 3600},
      {"platform.clientId", Kind::Text},
      {"platform.clientToken", Kind::Text},
      {"platform.server", Kind::Text},
      {"platform.region", Kind::Text},
      {"platform.loginFails", Kind::Boolean},
      {"redeemCodes.first", Kind::Text},
      {"redeemCodes.second", Kind::Text},
      {"redeemCodes.third", Kind::Text},
      {"player.战力除数", Kind::WholeNumber, 1, kLargestCount},
      {"equipment.属性基础值_生命值_范围", Kind::WholeRange, 0, kLargestCount},
      {"equipment.属性基础值_攻击力_范围", Kind::WholeRange, 0, kLargestCount},
      {"equipment.属性基础值_防御力_范围", Kind::WholeRange, 0, kLargestCount},
      {"equipment.属性基础值_敏捷力_范围", Kind::WholeRange, 0, kLargestCount},
      {"debug.chancePoolVisualizer", Kind::Boolean},
      {"debug.stillScreen", Kind::Boolean},
      {"debug.soundOff", Kind::Boolean},
      {"debug.firstScene", Kind::Text},
  };
  return rules;
}

const SettingRules::Rule* SettingRules::find(std::string_view key) {
  for (const Rule& rule : all()) {
    if (rule.key == key) return &rule;
  }
  return nullptr;
}

std::optional<Json> SettingRules::read(const Rule& rule, const std::string& text,
                                       std::string& allowed) {
  const std::optional<Json> json = asJson(text);
  switch (rule.kind) {
    case Kind::Text:
      // A quoted text is read as JSON ("" for an empty one); anything else as written, so a
      // redeem code of digits stays text.
      if (json && json->is_string()) return json;
      return Json(text);
    case Kind::Choice: {
      const std::string name = json && json->is_string() ? json->get<std::string>() : text;
      for (std::string_view choice : rule.choices) {
        if (choice == name) return Json(name);
      }
      allowed = "one of";
      for (std::string_view choice : rule.choices)
        allowed += fmt::format(" {}", choice);
      return std::nullopt;
    }
    case Kind::Boolean:
      if (json && json->is_boolean()) return json;
      allowed = "true or false";
      return std::nullopt;
    case Kind::WholeNumber:
      if (json && isWholeIn(*json, rule)) return json;
      allowed = "a whole number " + describeRange(rule);
      return std::nullopt;
    case Kind::Number:
      if (json && json->is_number() && std::isfinite(json->get<double>()) &&
          json->get<double>() >= rule.lowest && json->get<double>() <= rule.highest) {
        return json;
      }
      allowed = "a number " + describeRange(rule);
      return std::nullopt;
    case Kind::WholeRange:
      if (json && json->is_array() && json->size() == 2 && isWholeIn((*json)[0], rule) &&
          isWholeIn((*json)[1], rule) && (*json)[0].get<double>() <= (*json)[1].get<double>()) {
        return json;
      }
      allowed = "[low, high], two whole numbers " + describeRange(rule) + " with low <= high";
      return std::nullopt;
  }
  return std::nullopt;
}

bool SettingRules::assign(engine::Settings& settings, const std::string& assignment,
                          std::string& error) {
  const auto equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    error = "expected key=value, got '" + engine::clipped(assignment) + "'";
    return false;
  }
  const std::string key = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  if (std::string problem = engine::Settings::keyProblem(key); !problem.empty()) {
    error = std::move(problem);
    return false;
  }
  const Rule* rule = find(key);
  if (!rule) {
    error = "settings key '" + engine::clipped(key) +
            "' names no setting (the settings are those of assets/settings.json)";
    return false;
  }
  std::string allowed;
  std::optional<Json> value = read(*rule, text, allowed);
  if (!value) {
    error = fmt::format("setting '{}' cannot be '{}'; allowed: {}", key, engine::clipped(text),
                        allowed);
    return false;
  }
  return settings.set(key, std::move(*value), &error);
}

}  // namespace app
