#include "platform/sdl/AssetFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Resources.h"

namespace {

// The assets as a phone sees them: an empty root and paths relative to where SDL reads
// packaged files from (here the working folder, there the package).
class RelativeAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("xiantu-asset-file-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "Res");
    std::ofstream(folder_ / "Res" / "a.svg", std::ios::binary) << std::string("<svg>\0</svg>", 12);
    std::ofstream(folder_ / "empty.json", std::ios::binary);
    std::ofstream(folder_ / std::string(engine::AssetManifest::kFileName))
        << "Res/a.svg\nempty.json\nRes/gone.svg\n";
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path before_;
};

TEST_F(RelativeAssets, AreReadThroughSdlByTheirPathInThePackage) {
  const engine::Resources resources("", sdl::AssetFile::read);
  EXPECT_EQ(resources.list("Res"), (std::vector<std::string>{"a", "gone"}));
  // Every byte, a zero one too.
  EXPECT_EQ(resources.readText("Res/a"), std::string("<svg>\0</svg>", 12));
  EXPECT_EQ(resources.readText("empty"), "");
  // Listed but not there: no text, and no crash.
  EXPECT_EQ(resources.readText("Res/gone"), std::nullopt);
}

}  // namespace
