#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

// Enumerations whose value names are the game's texts: display names, dictionary
// keys, resource names and the JSON of saved records all use them.
//
//   XIANTU_ENUM(货币类型, 能量, 灵石);            // at namespace scope, any namespace
//   struct X { XIANTU_NESTED_ENUM(模式, 甲, 乙); };  // inside a class or class template
//
// declares `enum class 货币类型 { 能量, 灵石 };` (values 0..n-1, no explicit values)
// and makes framework::enumName, enumFromName, enumValues, enumCount, gtest's
// PrintTo and fmt formatting work for it.

namespace framework::detail {

constexpr bool isEnumSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr std::string_view trimEnumName(std::string_view text) {
  while (!text.empty() && isEnumSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isEnumSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// Number of names in the macro's stringised list "a, b, c" (a trailing comma is allowed).
constexpr std::size_t countEnumNames(std::string_view list) {
  std::size_t count = 0;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (!trimEnumName(list.substr(0, comma)).empty()) ++count;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return count;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> splitEnumNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  std::size_t index = 0;
  while (!list.empty() && index < N) {
    const std::size_t comma = list.find(',');
    const std::string_view name = trimEnumName(list.substr(0, comma));
    if (!name.empty()) names[index++] = name;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

// The position of a value is its index, so the list must not assign values.
constexpr bool enumListHasNoValues(std::string_view list) {
  return list.find('=') == std::string_view::npos;
}

}  // namespace framework::detail

#define XIANTU_ENUM_NAMES_BODY_(...)                                                             \
  static_assert(::framework::detail::enumListHasNoValues(#__VA_ARGS__),                          \
                "XIANTU_ENUM values are their positions 0..n-1; do not assign values");          \
  return ::framework::detail::splitEnumNames<::framework::detail::countEnumNames(#__VA_ARGS__)>( \
      #__VA_ARGS__);

#define XIANTU_ENUM(Name, ...)                                          \
  enum class Name { __VA_ARGS__ };                                      \
  [[maybe_unused]] constexpr auto xiantuEnumNames(Name) {               \
    XIANTU_ENUM_NAMES_BODY_(__VA_ARGS__)                                \
  }                                                                     \
  [[maybe_unused]] inline void PrintTo(Name value, std::ostream* out) { \
    *out << ::framework::enumNameView(value);                           \
  }                                                                     \
  static_assert(true, "the macro is used with a trailing semicolon")

// Hidden friends, so argument-dependent lookup finds them through the enclosing class.
#define XIANTU_NESTED_ENUM(Name, ...)                  \
  enum class Name { __VA_ARGS__ };                     \
  friend constexpr auto xiantuEnumNames(Name) {        \
    XIANTU_ENUM_NAMES_BODY_(__VA_ARGS__)               \
  }                                                    \
  friend void PrintTo(Name value, std::ostream* out) { \
    *out << ::framework::enumNameView(value);          \
  }                                                    \
  static_assert(true, "the macro is used with a trailing semicolon")

namespace framework {

// An enumeration declared with XIANTU_ENUM or XIANTU_NESTED_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  xiantuEnumNames(value);
};

// The names of all values, in value order.
template <NamedEnum E>
inline constexpr auto kEnumNames = xiantuEnumNames(E{});

template <NamedEnum E>
constexpr const auto& enumNames() {
  return kEnumNames<E>;
}

template <NamedEnum E>
constexpr std::size_t enumCount() {
  return kEnumNames<E>.size();
}

template <NamedEnum E>
constexpr std::array<E, enumCount<E>()> enumValues() {
  std::array<E, enumCount<E>()> values{};
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<E>(i);
  return values;
}

template <NamedEnum E>
constexpr std::string_view enumNameView(E value) {
  const auto index = static_cast<std::size_t>(value);
  const auto& names = enumNames<E>();
  assert(index < names.size() && "an enumeration value outside its declared list");
  return index < names.size() ? names[index] : std::string_view{"?"};
}

template <NamedEnum E>
std::string enumName(E value) {
  return std::string(enumNameView(value));
}

// The value whose name is exactly `name`, or none.
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  const auto& names = enumNames<E>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace framework

// fmt::format("{0}", 货币类型::灵石) gives "灵石".
template <framework::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
  template <class FormatContext>
  auto format(E value, FormatContext& context) const {
    return fmt::formatter<std::string_view>::format(framework::enumNameView(value), context);
  }
};
