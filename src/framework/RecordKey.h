#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace framework {

// A save key as a template argument, so a system names its key once, in its class head.
template <std::size_t N>
struct RecordKey {
  // NOLINTNEXTLINE(google-explicit-constructor): written as a plain literal in the class head
  constexpr RecordKey(const char (&text)[N]) { std::copy_n(text, N, chars); }
  constexpr std::string_view view() const { return {chars, N - 1}; }

  char chars[N]{};
};

}  // namespace framework
