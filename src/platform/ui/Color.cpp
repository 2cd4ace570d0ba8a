#include "platform/ui/Color.h"

namespace ui {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  std::uint32_t digits[8] = {};
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) return std::nullopt;
    digits[i] = static_cast<std::uint32_t>(d);
  }
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]);
  };
  if (text.size() == 3) {
    // A single digit stands for two equal ones: 'a' gives 10 * 17 = 170, the same as "aa".
    auto twice = [&](std::size_t i) { return static_cast<std::uint8_t>(digits[i] * 17); };
    return Color{twice(0), twice(1), twice(2), 255};
  }
  if (text.size() == 6) return Color{byte(0), byte(2), byte(4), 255};
  // Alpha comes first: "#80ff0000" gives a = 128, r = 255, g = 0, b = 0.
  return Color{byte(2), byte(4), byte(6), byte(0)};
}

}  // namespace ui
