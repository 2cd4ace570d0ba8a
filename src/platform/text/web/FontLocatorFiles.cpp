// The browser build's font lookup: there is no fontconfig and no system font to ask for, so
// the font path setting names the file (the page ships the game's subset of Noto Sans CJK
// SC, scripts/build-web), taken as it is.
#include "platform/text/FontLocator.h"

namespace text {

std::optional<FontFace> FontLocator::systemChineseFace(std::string& error) {
  error = "no font search in this build: the font path setting must name the font file";
  return std::nullopt;
}

std::optional<FontFace> FontLocator::faceInFile(const std::filesystem::path& file,
                                                std::optional<int> index, std::string& /*error*/) {
  return FontFace{file, index.value_or(0), {}};
}

}  // namespace text
