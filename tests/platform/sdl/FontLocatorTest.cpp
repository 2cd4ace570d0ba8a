#include "platform/text/FontLocator.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>

#include "SdlTestSupport.h"

namespace {

using text::FontLocator;

bool hasGlyphs(const text::FontFace& face, std::u32string_view characters) {
  TTF_Init();
  const auto text = face.file.u8string();
  TTF_Font* font = TTF_OpenFontIndex(std::string(text.begin(), text.end()).c_str(), 20, face.index);
  bool all = font != nullptr;
  for (char32_t c : characters)
    all = all && TTF_GlyphIsProvided32(font, c);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return all;
}

TEST(FontLocator, FontconfigFindsAFaceThatDrawsTheGamesChinese) {
  std::string error;
  const auto face = FontLocator::locate("", error);
  ASSERT_TRUE(face) << error;
  EXPECT_TRUE(std::filesystem::exists(face->file));
  EXPECT_TRUE(hasGlyphs(*face, U"仙途练气灵石突破")) << face->file << " face " << face->index;
}

TEST(FontLocator, CollectionWithoutIndexGivesItsSimplifiedChineseFace) {
  std::string error;
  const auto system = FontLocator::locate("", error);
  ASSERT_TRUE(system) << error;
  const auto text = system->file.u8string();
  const auto chosen = FontLocator::locate(std::string(text.begin(), text.end()), error);
  ASSERT_TRUE(chosen) << error;
  // If the system search gave face 2 of a collection, the bare path must lead to face 2 again, not
  // to face 0.
  EXPECT_EQ(chosen->index, system->index) << chosen->family;
}

TEST(FontLocator, ExplicitFaceIndexIsKept) {
  std::string error;
  const auto system = FontLocator::locate("", error);
  ASSERT_TRUE(system) << error;
  const auto text = system->file.u8string();
  const std::string path(text.begin(), text.end());
  const auto face = FontLocator::locate(path + "#" + std::to_string(system->index), error);
  ASSERT_TRUE(face) << error;
  EXPECT_EQ(face->index, system->index);
}

struct BadOverride {
  const char* name;
  std::string path;
  std::string expectedInError;
};
// GoogleTest finds this through the type's namespace and prints the row's name instead of its raw
// bytes.
void PrintTo(const BadOverride& bad, std::ostream* out) {
  *out << bad.name;
}

class FontLocatorBadOverride : public testing::TestWithParam<BadOverride> {};

TEST_P(FontLocatorBadOverride, SaysWhatIsWrongWithThePath) {
  std::string error;
  EXPECT_FALSE(FontLocator::locate(GetParam().path, error));
  EXPECT_NE(error.find(GetParam().expectedInError), std::string::npos) << error;
  EXPECT_NE(error.find("font path setting"), std::string::npos) << error;
}

// The file exists but holds no font, so the failure comes from reading it and not from looking it
// up.
std::string notAFont() {
  const auto file = sdltest::outputDir() / "not-a-font.ttf";
  sdltest::writeAtomically(file, "plain text, no glyphs here\n");
  return file.string();
}

std::string systemFontWithIndex(int index) {
  std::string error;
  const auto face = FontLocator::locate("", error);
  return face ? face->file.string() + "#" + std::to_string(index) : "";
}

// The values, and with them the helper calls, are worked out when the tests are registered, before
// any test body runs. The row names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontLocatorBadOverride,
    testing::Values(BadOverride{"missing", "/nonexistent/仙途.ttf", "no such font file"},
                    BadOverride{"notAFont", notAFont(), "cannot read"},
                    BadOverride{"noSuchFace", systemFontWithIndex(99), "has no face 99"}),
    [](const testing::TestParamInfo<BadOverride>& info) { return info.param.name; });

TEST(FontLocator, FontWithoutChineseIsRefused) {
  const std::filesystem::path latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "DejaVu Sans is not installed";
  std::string error;
  EXPECT_FALSE(FontLocator::locate(latinOnly.string(), error));
  EXPECT_NE(error.find("no Simplified Chinese glyphs"), std::string::npos) << error;
}

}  // namespace
