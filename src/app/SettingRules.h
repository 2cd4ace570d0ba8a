#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Settings.h"

namespace app {

// What each setting may hold. A --set or the driver's set names a setting of this table and
// gives it a value of its kind within its range, or it is refused with the key, the value
// and what is allowed.
class SettingRules {
 public:
  enum class Kind {
    Text,         // any text, taken as written
    Choice,       // one of `choices`
    Boolean,      // true or false
    WholeNumber,  // an integer in [lowest, highest]
    Number,       // a finite number in [lowest, highest]
    WholeRange,   // [low, high]: two integers in [lowest, highest], low <= high
  };

  struct Rule {
    std::string_view key;
    Kind kind;
    double lowest = 0;
    double highest = 0;
    std::vector<std::string_view> choices = {};
  };

  static const std::vector<Rule>& all();
  static const Rule* find(std::string_view key);

  // The value `text` stands for under `rule`, or none with what is allowed.
  static std::optional<nlohmann::json> read(const Rule& rule, const std::string& text,
                                            std::string& allowed);
  // Applies "key=value" to `settings`; false with the reason when the key names no setting
  // or the value is not one the setting takes.
  static bool assign(engine::Settings& settings, const std::string& assignment, std::string& error);
};

}  // namespace app
