#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace text {

// One face of a font file (a .ttc holds several; Noto Sans CJK SC is face 2 of its collection).
struct FontFace {
  std::filesystem::path file;
  int index = 0;
  std::string family;
};

// Finds the face the game draws its Chinese text with.
class FontLocator {
 public:
  // `overridePath` (the font-path setting) wins when it is not empty: "file.ttf",
  // "file.ttc" (the Simplified Chinese face of the collection) or "file.ttc#2".
  // Otherwise fontconfig picks the best face for :lang=zh-cn. On failure the
  // result is empty and `error` says what was tried.
  static std::optional<FontFace> locate(const std::string& overridePath, std::string& error);

  // The one face of the game's Chinese text that fontconfig finds; empty when none covers zh-cn.
  static std::optional<FontFace> systemChineseFace(std::string& error);
  // The face of a file that exists (locate has checked it).
  static std::optional<FontFace> faceInFile(const std::filesystem::path& file,
                                            std::optional<int> index, std::string& error);
};

}  // namespace text
