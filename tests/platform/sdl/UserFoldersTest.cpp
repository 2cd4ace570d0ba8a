#include "platform/sdl/UserFolders.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ScopedEnvironment.h"

namespace {

TEST(UserFolders, FollowTheXdgVariablesThenHomeOnTheDesktop) {
  using Folder = std::filesystem::path (*)();
  const struct {
    const char* what;
    const char* variable;
    Folder folder;
    const char* underHome;
  } folders[] = {
      {"the save", "XDG_DATA_HOME", sdl::UserFolders::data, "/home/player/.local/share/xiantu"},
      {"the log", "XDG_STATE_HOME", sdl::UserFolders::state, "/home/player/.local/state/xiantu"},
      {"the settings", "XDG_CONFIG_HOME", sdl::UserFolders::config, "/home/player/.config/xiantu"},
  };
  const struct {
    const char* value;
    bool taken;
  } values[] = {
      {"/data/home", true},
      {nullptr, false},
      {"", false},
      {"relative/dir", false},  // XDG: a relative folder is ignored
  };
  for (const auto& folder : folders) {
    for (const auto& value : values) {
      SCOPED_TRACE(std::string(folder.what) + ": " + (value.value ? value.value : "(unset)"));
      testing_support::ScopedEnvironment environment;
      environment.set("HOME", "/home/player");
      environment.set(folder.variable, value.value);
      const std::filesystem::path expected =
          value.taken ? std::filesystem::path(value.value) / "xiantu" : folder.underHome;
      EXPECT_EQ(folder.folder(), expected);
    }
  }
}

}  // namespace
