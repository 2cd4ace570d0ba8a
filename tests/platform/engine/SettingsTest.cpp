#include "platform/engine/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Provides one array and one boolean, the two kinds of value that the refused keys below try to
// treat as groups.
engine::Settings gameSettings() {
  engine::Settings settings;
  std::string error;
  EXPECT_TRUE(settings.mergeText(R"({"secrets": ["ads.appKey"], "ads": {"fill": true}})",
                                 "settings.json", &error))
      << error;
  return settings;
}

TEST(Settings, KeysThatNameNoSettingAreRefusedWithTheReason) {
  const struct {
    const char* key;
    const char* message;
  } cases[] = {
      {"a..b", "settings key 'a..b' has an empty part"},
      {".", "has an empty part"},
      {"a.", "has an empty part"},
      {"a~b", "may hold only letters, digits, '_' and '-'"},
      {"a/b", "may hold only letters"},
      {"ads.fill.x", "ads.fill holds a boolean, not a group of settings"},
      {"secrets.abc", "secrets holds an array, not a group of settings"},
      {"secrets.99999999", "secrets holds an array, not a group of settings"},
  };
  for (const auto& c : cases) {
    engine::Settings settings = gameSettings();
    std::string error;
    EXPECT_FALSE(settings.set(c.key, 1, &error)) << c.key;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.key << ": " << error;
  }
  engine::Settings settings = gameSettings();
  std::string error;
  EXPECT_TRUE(settings.set("ads.videoSeconds", 4, &error)) << error;
  EXPECT_TRUE(settings.set("玩家.战力_除数-x", 7, &error)) << error;
  EXPECT_EQ(settings.getInt("ads.videoSeconds", 0), 4);
  EXPECT_EQ(settings.getInt("玩家.战力_除数-x", 0), 7);
  EXPECT_FALSE(settings.find("a..b").has_value()) << "reading a malformed key finds nothing";
}

TEST(Settings, ANumberOutOfRangeIsABrokenFileOrTheFallback) {
  engine::Settings settings;
  std::string error;
  // 1e400 is beyond the largest double, about 1.8e308, so the whole text is refused and the error
  // names the file.
  EXPECT_FALSE(settings.mergeText(R"({"frameCap": 1e400})", "/x/settings.json", &error));
  EXPECT_NE(error.find("/x/settings.json: "), std::string::npos) << error;
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
  EXPECT_FALSE(settings.mergeText("{\"frameCap\": " + std::string(100'000, '9') + "e99999}",
                                  "settings.json", &error));
  EXPECT_LT(error.size(), 400U) << "the bad text is quoted short";
  // Ten digits fit a 64-bit integer, so the text is accepted; an int ends at 2147483647, so
  // getInt() gives 60 instead of a wrapped value.
  ASSERT_TRUE(settings.mergeText(R"({"frameCap": 9999999999, "debug": {"cap": -9999999999}})",
                                 "settings.json", &error));
  EXPECT_EQ(settings.getInt("frameCap", 60), 60) << "too large for an int: the fallback";
  EXPECT_EQ(settings.getInt("debug.cap", 60), 60);
}

}  // namespace
