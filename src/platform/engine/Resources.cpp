#include "platform/engine/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
constexpr std::array kExtensions = {".svg", ".png", ".json", ".ogg", ".wav", ".ttf", ".otf"};

std::filesystem::path fromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
std::string toUtf8(const std::filesystem::path& path) {
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

std::optional<std::filesystem::path> Resources::find(const std::string& path) const {
  std::error_code error;
  const auto base = root_ / fromUtf8(path);
  if (std::filesystem::is_regular_file(base, error)) return base;
  for (const char* extension : kExtensions) {
    auto candidate = base;
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::vector<std::string> Resources::list(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / fromUtf8(folder), error)) {
    if (entry.is_regular_file(error)) names.push_back(toUtf8(entry.path().stem()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Resources::folders(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / fromUtf8(folder), error)) {
    if (entry.is_directory(error)) names.push_back(toUtf8(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> Resources::readText(const std::string& path) const {
  const auto file = find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path Resources::defaultRoot() {
  if (const char* fromEnvironment = std::getenv("XIANTU_ASSETS")) return fromEnvironment;
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto beside = executable.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  return XIANTU_SOURCE_ASSETS;
}

}  // namespace engine
