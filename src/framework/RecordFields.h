#pragma once

#include <string_view>
#include <type_traits>

// A saved record lists its public fields once, in the order they are stored:
//
//   struct Data_玩家数据 {
//     int 等级 = 1;
//     framework::ObservableValue<int> 经验值;
//     std::vector<Data_装备数据> 装备;
//     XIANTU_RECORD_FIELDS(等级, 经验值, 装备);
//   };
//
// The macro adds a static visitor, xiantuVisitFields(record, visit), that calls
// visit(name, field) for each field in order with the record's constness; the
// JSON codec uses the same list to encode and to decode. Records must be
// declared at namespace scope (a local class cannot have member templates).
//
// A stored record must hold every listed field: one that lacks a field was damaged or
// edited, and is refused whole rather than read as zeros. A field added after records were
// first saved is listed again in XIANTU_OPTIONAL_FIELDS; a record without it takes its
// first-run value:
//
//   XIANTU_RECORD_FIELDS(离线时间, 已付至);
//   XIANTU_OPTIONAL_FIELDS(已付至);

// Repeated rescanning lets XIANTU_FOR_EACH_ walk up to several hundred arguments.
#define XIANTU_EXPAND_(...) \
  XIANTU_EXPAND4_(XIANTU_EXPAND4_(XIANTU_EXPAND4_(XIANTU_EXPAND4_(__VA_ARGS__))))
#define XIANTU_EXPAND4_(...) \
  XIANTU_EXPAND3_(XIANTU_EXPAND3_(XIANTU_EXPAND3_(XIANTU_EXPAND3_(__VA_ARGS__))))
#define XIANTU_EXPAND3_(...) \
  XIANTU_EXPAND2_(XIANTU_EXPAND2_(XIANTU_EXPAND2_(XIANTU_EXPAND2_(__VA_ARGS__))))
#define XIANTU_EXPAND2_(...) \
  XIANTU_EXPAND1_(XIANTU_EXPAND1_(XIANTU_EXPAND1_(XIANTU_EXPAND1_(__VA_ARGS__))))
#define XIANTU_EXPAND1_(...) __VA_ARGS__
#define XIANTU_PARENS_ ()
#define XIANTU_FOR_EACH_(macro, ...) \
  __VA_OPT__(XIANTU_EXPAND_(XIANTU_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define XIANTU_FOR_EACH_STEP_(macro, first, ...) \
  macro(first) __VA_OPT__(XIANTU_FOR_EACH_AGAIN_ XIANTU_PARENS_(macro, __VA_ARGS__))
#define XIANTU_FOR_EACH_AGAIN_() XIANTU_FOR_EACH_STEP_

#define XIANTU_RECORD_VISIT_FIELD_(field) visit(std::string_view{#field}, self.field);

#define XIANTU_RECORD_FIELDS(...)                                          \
  template <class XiantuSelf, class XiantuVisitor>                         \
  static void xiantuVisitFields(XiantuSelf& self, XiantuVisitor&& visit) { \
    XIANTU_FOR_EACH_(XIANTU_RECORD_VISIT_FIELD_, __VA_ARGS__)              \
  }                                                                        \
  using XiantuRecordFields = void

#define XIANTU_RECORD_FIELD_NAME_(field) std::string_view{#field},

#define XIANTU_OPTIONAL_FIELDS(...)                            \
  static constexpr std::string_view xiantuOptionalFields[] = { \
      XIANTU_FOR_EACH_(XIANTU_RECORD_FIELD_NAME_, __VA_ARGS__)}

namespace framework {

// A class that lists its fields with XIANTU_RECORD_FIELDS.
template <class T>
concept FieldRecord = requires {
  typename std::remove_cvref_t<T>::XiantuRecordFields;
};

// Whether a stored T may lack the field `name` (XIANTU_OPTIONAL_FIELDS).
template <FieldRecord T>
constexpr bool isOptionalField(std::string_view name) {
  if constexpr (requires { std::remove_cvref_t<T>::xiantuOptionalFields; }) {
    for (std::string_view optional : std::remove_cvref_t<T>::xiantuOptionalFields) {
      if (optional == name) return true;
    }
  }
  return false;
}

// Calls visit(name, field) for every listed field of `record`, in order.
template <FieldRecord T, class Visitor>
void visitFields(T& record, Visitor&& visit) {
  std::remove_cvref_t<T>::xiantuVisitFields(record, visit);
}

}  // namespace framework
