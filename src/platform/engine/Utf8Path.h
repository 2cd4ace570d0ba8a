#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Paths as UTF-8 text and back, whatever the platform's own encoding: asset names are
// Chinese, and files and logs carry them as UTF-8.
inline std::string utf8(const std::filesystem::path& path) {
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace engine
