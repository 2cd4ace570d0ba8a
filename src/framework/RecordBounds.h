#pragma once

#include <cmath>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/EnumNames.h"
#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"

// Bounds on the numbers a stored record may hold. The game never produces an amount
// beyond kLargestStoredAmount or a number that is not finite; a save that holds one (a
// hand edit, a damaged file) would overflow the sums built on it, so the load brings
// every such number back into range before the system's own repair sees the record.

namespace framework {

inline constexpr double kLargestStoredAmount = 1e18;

// Counts and names what clamping changed, for one log line per record.
struct ClampReport {
  int changed = 0;
  std::string first;  // the first field changed, with its old value
};

template <class T>
void clampStoredNumbers(T& value, std::string& path, ClampReport& report);

namespace detail {

inline void noteClamp(ClampReport& report, const std::string& path, const std::string& was) {
  if (report.changed++ == 0) report.first = path + " held " + was;
}

template <class T>
void clampItem(T& value, std::string& path, const std::string& part, ClampReport& report) {
  const std::size_t mark = path.size();
  path += part;
  clampStoredNumbers(value, path, report);
  path.resize(mark);
}

}  // namespace detail

template <class T>
void clampStoredNumbers(T& value, std::string& path, ClampReport& report) {
  if constexpr (std::floating_point<T>) {
    if (!std::isfinite(value)) {
      detail::noteClamp(report, path, std::isnan(value) ? "no number" : "an infinite number");
      value = 0;
    } else if (std::fabs(value) > kLargestStoredAmount) {
      detail::noteClamp(report, path, std::to_string(value));
      value = static_cast<T>(std::copysign(kLargestStoredAmount, value));
    }
  } else if constexpr (requires {
                         value.Value();
                         value.SetValue(value.Value());
                       }) {
    auto plain = value.Value();
    clampStoredNumbers(plain, path, report);
    value.SetValue(plain);
  } else if constexpr (FieldRecord<T>) {
    visitFields(value, [&](std::string_view name, auto& field) {
      detail::clampItem(field, path, (path.empty() ? "" : ".") + std::string(name), report);
    });
  } else if constexpr (requires {
                         value.has_value();
                         *value;
                         value.reset();
                       }) {
    if (value) clampStoredNumbers(*value, path, report);
  } else if constexpr (requires { value.begin()->second; }) {
    for (auto& [key, item] : value) {
      std::string keyText;
      if constexpr (NamedEnum<std::remove_cvref_t<decltype(key)>>) {
        keyText = enumName(key);
      } else {
        keyText = key;
      }
      detail::clampItem(item, path, "[" + keyText + "]", report);
    }
  } else if constexpr (requires {
                         value.begin();
                         value.size();
                       } &&
                       !std::same_as<T, std::string>) {
    std::size_t index = 0;
    for (auto& item : value)
      detail::clampItem(item, path, "[" + std::to_string(index++) + "]", report);
  }
  // Integers are bounded by their type's range, which decoding checks; texts are left alone.
}

}  // namespace framework
