#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {

// Writes a generated file only when its content changes, so nothing that depends on it
// rebuilds for nothing.
inline bool writeIfChanged(const std::filesystem::path& file, const std::string& content) {
  std::ifstream in(file, std::ios::binary);
  if (in) {
    std::ostringstream present;
    present << in.rdbuf();
    if (present.str() == content) return true;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

}  // namespace tools
