#include "platform/text/FontLocator.h"

#include <charconv>
#include <system_error>

#include "platform/engine/Utf8Path.h"

namespace text {

std::optional<FontFace> FontLocator::locate(const std::string& overridePath, std::string& error) {
  if (overridePath.empty()) return systemChineseFace(error);

  std::string file = overridePath;
  std::optional<int> index;
  if (const auto hash = overridePath.rfind('#'); hash != std::string::npos) {
    int parsed = 0;
    const char* first = overridePath.data() + hash + 1;
    const char* last = overridePath.data() + overridePath.size();
    const auto [end, status] = std::from_chars(first, last, parsed);
    if (status == std::errc() && end == last && first != last && parsed >= 0) {
      file = overridePath.substr(0, hash);
      index = parsed;
    }
  }
  const std::filesystem::path path(std::u8string(file.begin(), file.end()));
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = "font path setting: no such font file: " + engine::utf8(path);
    return std::nullopt;
  }
  return faceInFile(path, index, error);
}

}  // namespace text
