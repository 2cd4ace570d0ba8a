// The font lookup through fontconfig (the browser build has none: web/FontLocatorFiles.cpp).
#include <fontconfig/fontconfig.h>

#include "platform/engine/Utf8Path.h"
#include "platform/text/FontLocator.h"

#include <array>
#include <memory>
#include <vector>

namespace text {

namespace {

constexpr const char* kLanguage = "zh-cn";
// Characters every face we accept must have: the game's own name.
constexpr std::array<FcChar32, 2> kRequiredCharacters = {0x4ED9 /* 仙 */, 0x9014 /* 途 */};

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

std::string stringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

bool coversChinese(FcPattern* pattern) {
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &languages) != FcResultMatch ||
      FcLangSetHasLang(languages, fc(kLanguage)) != FcLangEqual) {
    return false;
  }
  FcCharSet* characters = nullptr;
  if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
  for (FcChar32 character : kRequiredCharacters) {
    if (!FcCharSetHasChar(characters, character)) return false;
  }
  return true;
}

FontFace faceOf(FcPattern* pattern) {
  int index = 0;
  FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
  const std::string file = stringOf(pattern, FC_FILE);
  return {std::filesystem::path(std::u8string(file.begin(), file.end())), index,
          stringOf(pattern, FC_FAMILY)};
}

// Fontconfig's own choice for :lang=zh-cn in `config` (its rules prefer the SC face of a CJK
// family).
PatternPtr bestChineseMatch(FcConfig* config) {
  PatternPtr pattern(FcNameParse(fc((std::string(":lang=") + kLanguage).c_str())));
  if (!pattern) return nullptr;
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return nullptr;
  return match;
}

bool namesSimplifiedChinese(const std::string& family) {
  for (const char* mark : {" SC", " CN", " GB", "Hans"}) {
    const std::string suffix = mark;
    if (family.size() >= suffix.size() &&
        family.compare(family.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<FontFace> FontLocator::systemChineseFace(std::string& error) {
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) {
    error = "fontconfig could not load its configuration";
    return std::nullopt;
  }
  PatternPtr match = bestChineseMatch(config.get());
  if (!match || !coversChinese(match.get())) {
    error = std::string("no font for Chinese text found (fontconfig :lang=") + kLanguage +
            "); install fonts-noto-cjk or set the font path setting to a .ttf/.ttc file";
    return std::nullopt;
  }
  return faceOf(match.get());
}

std::optional<FontFace> FontLocator::faceInFile(const std::filesystem::path& file,
                                                std::optional<int> index, std::string& error) {
  // A private configuration that knows only this file, so the match is one of its faces.
  ConfigPtr config(FcInitLoadConfig());
  if (!config || !FcConfigAppFontAddFile(config.get(), fc(engine::utf8(file).c_str()))) {
    error = "font path setting: fontconfig cannot read the font file: " + engine::utf8(file);
    return std::nullopt;
  }
  FcFontSet* faces = FcConfigGetFonts(config.get(), FcSetApplication);
  if (!faces || faces->nfont == 0) {
    error =
        "font path setting: fontconfig cannot read a font face in the file: " + engine::utf8(file);
    return std::nullopt;
  }

  std::vector<FcPattern*> chinese;
  for (int i = 0; i < faces->nfont; ++i) {
    FontFace face = faceOf(faces->fonts[i]);
    if (index && face.index == *index) {
      if (!coversChinese(faces->fonts[i])) {
        error = "font path setting: face " + std::to_string(*index) + " of " + engine::utf8(file) +
                " has no Simplified Chinese glyphs";
        return std::nullopt;
      }
      return face;
    }
    if (coversChinese(faces->fonts[i])) chinese.push_back(faces->fonts[i]);
  }
  if (index) {
    error = "font path setting: " + engine::utf8(file) + " has no face " + std::to_string(*index);
    return std::nullopt;
  }
  if (chinese.empty()) {
    error = "font path setting: " + engine::utf8(file) + " has no Simplified Chinese glyphs";
    return std::nullopt;
  }
  for (FcPattern* face : chinese) {
    if (namesSimplifiedChinese(stringOf(face, FC_FAMILY))) return faceOf(face);
  }
  if (PatternPtr match = bestChineseMatch(config.get()); match && coversChinese(match.get())) {
    return faceOf(match.get());
  }
  return faceOf(chinese.front());
}

}  // namespace text
