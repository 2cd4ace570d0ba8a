#pragma once

#include <string>
#include <string_view>

namespace framework {

class StringExtensions {
 public:
  // The short display form of a number given as text: 1234 -> "1.23k",
  // 1500000 -> "1.5m"; text that is not a number comes back unchanged.
  static std::string FormatString(std::string_view numberString);
};

}  // namespace framework
