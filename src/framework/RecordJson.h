#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/EnumNames.h"
#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"
#include "platform/engine/ParseNumber.h"

// The JSON form of saved records. Supported: bool, every integer width, float
// and double, std::string, XIANTU_ENUM enumerations (by name), ObservableValue
// cells (their plain value), std::vector, std::optional (null when empty),
// std::map / std::unordered_map keyed by strings or enumerations (an object;
// enumeration keys in value order, string keys sorted), and records that list
// their fields with XIANTU_RECORD_FIELDS (an object in field order).
//
// Decoding is tolerant of change and strict about damage: an optional field
// (XIANTU_OPTIONAL_FIELDS) that is missing keeps the value the target already
// holds, an unknown field is ignored, but a missing required field, a wrong type
// or an unknown enumeration name fails the whole decode with the field's path,
// e.g. "装备[2].品质: unknown value 紫阶", "灵石数量: required field missing".
// Another type can take part by specialising framework::JsonCodec.

namespace framework {

using Json = nlohmann::ordered_json;

// The path being decoded and, after a failure, what went wrong where.
class JsonDecodeContext {
 public:
  void enterField(std::string_view name) {
    marks_.push_back(path_.size());
    if (!path_.empty()) path_ += '.';
    path_ += name;
  }
  void enterIndex(std::size_t index) {
    marks_.push_back(path_.size());
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
  }
  void enterKey(std::string_view key) {
    marks_.push_back(path_.size());
    path_ += '[';
    path_ += key;
    path_ += ']';
  }
  void leave() {
    path_.resize(marks_.back());
    marks_.pop_back();
  }

  // Records the problem at the current path; returns false for `return context.fail(...)`.
  bool fail(std::string_view problem);
  bool wrongType(std::string_view expected, const Json& found);

  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::vector<std::size_t> marks_;
  std::string error_;
};

template <class>
inline constexpr bool kNoJsonCodec = false;

// encode(value) -> Json; decode(json, value, context) -> bool (false after context.fail).
template <class T>
struct JsonCodec {
  static_assert(kNoJsonCodec<T>,
                "no JSON form for this type: list a record's fields with XIANTU_RECORD_FIELDS, "
                "declare enumerations with XIANTU_ENUM, or specialise framework::JsonCodec");
};

template <class T>
Json encodeJson(const T& value) {
  return JsonCodec<T>::encode(value);
}

// Reads `json` into `value`; optional fields the JSON lacks keep what `value` holds.
// On failure returns false, `error` names the field path and the problem, and
// `value` may be partly overwritten.
template <class T>
bool decodeJson(const Json& json, T& value, std::string& error) {
  JsonDecodeContext context;
  if (JsonCodec<T>::decode(json, value, context)) return true;
  error = context.error();
  return false;
}

// A decoded value, or why there is none.
template <class T>
struct DecodeResult {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};

// Decodes into `start` (a default-constructed T unless given), so missing optional fields
// keep its values.
template <class T>
DecodeResult<T> decodeJson(const Json& json, T start = T{}) {
  DecodeResult<T> result;
  result.value.emplace(std::move(start));
  if (!decodeJson(json, *result.value, result.error)) result.value.reset();
  return result;
}

// Compact JSON text; bytes that are not UTF-8 are replaced rather than refused.
std::string toJsonText(const Json& json);
// Parses JSON text, or says why it is not JSON.
std::optional<Json> parseJsonText(std::string_view text, std::string& error);

template <class T>
DecodeResult<T> decodeJsonText(std::string_view text, T start = T{}) {
  std::string error;
  std::optional<Json> json = parseJsonText(text, error);
  if (!json) return {std::nullopt, std::move(error)};
  return decodeJson<T>(*json, std::move(start));
}

template <class T>
std::string encodeJsonText(const T& value) {
  return toJsonText(encodeJson(value));
}

// ---- scalars ----

template <>
struct JsonCodec<bool> {
  static Json encode(bool value) { return value; }
  static bool decode(const Json& json, bool& value, JsonDecodeContext& context) {
    if (!json.is_boolean()) return context.wrongType("a boolean", json);
    value = json.get<bool>();
    return true;
  }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct JsonCodec<T> {
  static Json encode(T value) { return value; }
  static bool decode(const Json& json, T& value, JsonDecodeContext& context) {
    if (!json.is_number_integer()) return context.wrongType("an integer", json);
    if (json.is_number_unsigned()) {
      const auto number = json.get<std::uint64_t>();
      if (!std::in_range<T>(number)) return outOfRange(json, context);
      value = static_cast<T>(number);
    } else {
      const auto number = json.get<std::int64_t>();
      if (!std::in_range<T>(number)) return outOfRange(json, context);
      value = static_cast<T>(number);
    }
    return true;
  }

 private:
  static bool outOfRange(const Json& json, JsonDecodeContext& context) {
    return context.fail(json.dump() + " is out of range");
  }
};

// Non-finite numbers have no JSON form: they are stored as null and read back as NaN.
template <std::floating_point T>
struct JsonCodec<T> {
  static Json encode(T value) {
    if (!std::isfinite(value)) return nullptr;
    if constexpr (std::same_as<T, float>) {
      // The float's shortest text, so 0.1f is stored as 0.1 rather than 0.10000000149011612.
      char text[32];
      const auto written = std::to_chars(text, text + sizeof text, value);
      double widened = value;
      engine::parseNumber(text, written.ptr, widened);
      return widened;
    } else {
      return static_cast<double>(value);
    }
  }
  static bool decode(const Json& json, T& value, JsonDecodeContext& context) {
    if (json.is_null()) {
      value = std::numeric_limits<T>::quiet_NaN();
      return true;
    }
    if (!json.is_number()) return context.wrongType("a number", json);
    value = static_cast<T>(json.get<double>());
    return true;
  }
};

template <>
struct JsonCodec<std::string> {
  static Json encode(const std::string& value) { return value; }
  static bool decode(const Json& json, std::string& value, JsonDecodeContext& context) {
    if (!json.is_string()) return context.wrongType("a string", json);
    value = json.get_ref<const std::string&>();
    return true;
  }
};

template <NamedEnum E>
struct JsonCodec<E> {
  static Json encode(E value) { return enumNameView(value); }
  static bool decode(const Json& json, E& value, JsonDecodeContext& context) {
    if (!json.is_string()) return context.wrongType("a name", json);
    const auto& name = json.get_ref<const std::string&>();
    const std::optional<E> found = enumFromName<E>(name);
    if (!found) return context.fail("unknown value " + name);
    value = *found;
    return true;
  }
};

// ---- wrappers and containers ----

template <class T>
struct JsonCodec<ObservableValue<T>> {
  static Json encode(const ObservableValue<T>& cell) { return JsonCodec<T>::encode(cell.Value()); }
  static bool decode(const Json& json, ObservableValue<T>& cell, JsonDecodeContext& context) {
    T plain = cell.Value();
    if (!JsonCodec<T>::decode(json, plain, context)) return false;
    cell.SetValue(std::move(plain));
    return true;
  }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static Json encode(const std::optional<T>& value) {
    return value ? JsonCodec<T>::encode(*value) : Json(nullptr);
  }
  static bool decode(const Json& json, std::optional<T>& value, JsonDecodeContext& context) {
    if (json.is_null()) {
      value.reset();
      return true;
    }
    T inner = value ? *value : T{};
    if (!JsonCodec<T>::decode(json, inner, context)) return false;
    value = std::move(inner);
    return true;
  }
};

template <class T, class Allocator>
struct JsonCodec<std::vector<T, Allocator>> {
  static Json encode(const std::vector<T, Allocator>& items) {
    Json array = Json::array();
    for (const auto& item : items)
      array.push_back(JsonCodec<T>::encode(item));
    return array;
  }
  // The stored list replaces the default one as a whole.
  static bool decode(const Json& json, std::vector<T, Allocator>& items,
                     JsonDecodeContext& context) {
    if (!json.is_array()) return context.wrongType("an array", json);
    std::vector<T, Allocator> decoded;
    decoded.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      T item{};
      context.enterIndex(i);
      const bool ok = JsonCodec<T>::decode(json[i], item, context);
      context.leave();
      if (!ok) return false;
      decoded.push_back(std::move(item));
    }
    items = std::move(decoded);
    return true;
  }
};

// Dictionary keys: strings as they are, enumerations by name.
template <class K>
concept JsonKey = std::same_as<K, std::string> || NamedEnum<K>;

template <JsonKey K>
std::optional<K> jsonKeyFromText(const std::string& text) {
  if constexpr (NamedEnum<K>) {
    return enumFromName<K>(text);
  } else {
    return text;
  }
}

// Shared by the ordered and the hashed dictionaries.
template <class Map>
struct JsonMapCodec {
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;

  static Json encode(const Map& map) {
    Json object = Json::object();
    if constexpr (NamedEnum<Key>) {
      for (const Key key : enumValues<Key>()) {
        const auto entry = map.find(key);
        if (entry != map.end()) object[enumName(key)] = JsonCodec<Value>::encode(entry->second);
      }
    } else {
      std::vector<const typename Map::value_type*> entries;
      entries.reserve(map.size());
      for (const auto& entry : map)
        entries.push_back(&entry);
      std::sort(entries.begin(), entries.end(),
                [](const auto* a, const auto* b) { return a->first < b->first; });
      for (const auto* entry : entries)
        object[entry->first] = JsonCodec<Value>::encode(entry->second);
    }
    return object;
  }

  // The stored dictionary replaces the default one as a whole.
  static bool decode(const Json& json, Map& map, JsonDecodeContext& context) {
    if (!json.is_object()) return context.wrongType("an object", json);
    Map decoded;
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
      std::optional<Key> key = jsonKeyFromText<Key>(entry.key());
      if (!key) return context.fail("unknown key " + entry.key());
      Value value{};
      context.enterKey(entry.key());
      const bool ok = JsonCodec<Value>::decode(entry.value(), value, context);
      context.leave();
      if (!ok) return false;
      decoded.insert_or_assign(std::move(*key), std::move(value));
    }
    map = std::move(decoded);
    return true;
  }
};

template <JsonKey K, class V, class Compare, class Allocator>
struct JsonCodec<std::map<K, V, Compare, Allocator>>
    : JsonMapCodec<std::map<K, V, Compare, Allocator>> {};

template <JsonKey K, class V, class Hash, class Equal, class Allocator>
struct JsonCodec<std::unordered_map<K, V, Hash, Equal, Allocator>>
    : JsonMapCodec<std::unordered_map<K, V, Hash, Equal, Allocator>> {};

// ---- records ----

template <FieldRecord T>
struct JsonCodec<T> {
  static Json encode(const T& record) {
    Json object = Json::object();
    visitFields(record, [&](std::string_view name, const auto& field) {
      using Field = std::remove_cvref_t<decltype(field)>;
      object[std::string(name)] = JsonCodec<Field>::encode(field);
    });
    return object;
  }
  static bool decode(const Json& json, T& record, JsonDecodeContext& context) {
    if (!json.is_object()) return context.wrongType("an object", json);
    bool ok = true;
    visitFields(record, [&](std::string_view name, auto& field) {
      if (!ok) return;
      const auto stored = json.find(std::string(name));
      // Added since the record was saved: keeps the value it holds.
      if (stored == json.end() && isOptionalField<T>(name)) return;
      using Field = std::remove_cvref_t<decltype(field)>;
      context.enterField(name);
      ok = stored == json.end() ? context.fail("required field missing")
                                : JsonCodec<Field>::decode(*stored, field, context);
      context.leave();
    });
    return ok;
  }
};

}  // namespace framework
