/*
 * Checks how assets are listed, found and read by names without extensions. The manifest is tested
 * first, on its paths alone; Resources is then tested over a package held in memory and over real
 * temporary folders. Where a manifest is present it decides what exists, and a folder without one
 * is taken from disk. The last test compares the build's manifest with the source assets, so it
 * depends on the two paths the build defines.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Going through u8string marks the bytes as UTF-8. A path made from a plain std::string is read in
// the platform's narrow encoding, which could garble the Chinese names.
std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A folder of assets in a temp dir, files written on demand.
class AssetFolder {
 public:
  // The process id keeps test processes running side by side apart, and the serial keeps folders
  // within one process apart. Anything left under the same name by an earlier process is removed
  // first.
  AssetFolder() {
    static std::atomic<int> serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("xiantu-assets-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  // The destructor deletes the folder, so a copy would delete it while the other object still used
  // it.
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;
  ~AssetFolder() {
    // The overload with an error code does not report a failed removal by throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void write(const std::string& file, const std::string& text) {
    const auto place = root_ / utf8Path(file);
    std::filesystem::create_directories(place.parent_path());
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the text is written out before the caller goes on.
    std::ofstream(place, std::ios::binary) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The weapon pictures as a package holds them, with names that sort differently as paths
// and as names ("剑-旧/" before "剑/", "a-b.svg" before "a.svg").
const engine::AssetManifest kPackage(std::vector<std::string>{
    "settings.json",
    "Res/Weapon/剑/a.svg",
    "Res/Weapon/剑/a-b.svg",
    "Res/Weapon/剑/a.png",
    "Res/Weapon/剑-旧/c.svg",
    "Res/Weapon/刀/深/d.svg",
    "Res/Weapon/戒指/",  // a folder without pictures yet
    "Res/Weapons/e.svg",
    "Res/妖兽/狼.svg",
});

// Files come back as full paths, folders as bare names, and both only one level deep: 刀 lists 深
// but not the picture inside it. Folder names match whole parts, so "Res/Weapo" finds nothing and
// "Res/Weapon" leaves out Res/Weapons/e.svg. A closing slash makes no difference, and an unknown
// folder gives empty lists.
TEST(AssetManifest, ListsAFolderFromItsPathsAlone) {
  const struct {
    const char* folder;
    Names files;
    Names folders;
  } cases[] = {
      {"", {"settings.json"}, {"Res"}},
      {"Res", {}, {"Weapon", "Weapons", "妖兽"}},
      {"Res/Weapon", {}, {"刀", "剑", "剑-旧", "戒指"}},
      {"Res/Weapon/", {}, {"刀", "剑", "剑-旧", "戒指"}},
      {"Res/Weapon/戒指", {}, {}},
      {"Res/Weapon/剑",
       {"Res/Weapon/剑/a-b.svg", "Res/Weapon/剑/a.png", "Res/Weapon/剑/a.svg"},
       {}},
      {"Res/Weapon/刀", {}, {"深"}},
      {"Res/Weapo", {}, {}},
      {"Res/Weapon/枪", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(kPackage.filesIn(c.folder), c.files);
    EXPECT_EQ(kPackage.foldersIn(c.folder), c.folders);
  }
}

TEST(AssetManifest, ReadsBackWhatItWrites) {
  EXPECT_EQ(engine::AssetManifest::parse(kPackage.text()), kPackage);
  // Written on another machine: line ends and blank lines do not make files.
  EXPECT_EQ(engine::AssetManifest::parse("b.svg\r\n\na.svg").files(), (Names{"a.svg", "b.svg"}));
  EXPECT_TRUE(engine::AssetManifest::parse("").files().empty());
}

TEST(Resources, APackageIsListedAndReadWithoutAFileSystem) {
  // The package's own files: no folder of this machine holds them.
  const std::map<std::string, std::string> package = {
      {std::string(engine::AssetManifest::kFileName), kPackage.text()},
      {"settings.json", "{}"},
      {"Res/Weapon/剑/a.svg", "<svg/>"},
  };
  // Every path the reader is asked for, so the test can show that a file was not requested.
  std::vector<std::string> asked;
  const engine::Resources resources(
      "", [&](const std::filesystem::path& file) -> std::optional<std::string> {
        // The generic form has forward slashes on every platform, which the keys of the package
        // use.
        const auto name = file.generic_u8string();
        asked.emplace_back(name.begin(), name.end());
        const auto found = package.find(asked.back());
        if (found == package.end()) return std::nullopt;
        return found->second;
      });
  EXPECT_EQ(resources.manifest(), kPackage);
  EXPECT_EQ(resources.folders("Res/Weapon"), (Names{"刀", "剑", "剑-旧", "戒指"}));
  // One picture in two formats is still two files; their names sort as names.
  EXPECT_EQ(resources.list("Res/Weapon/剑"), (Names{"a", "a", "a-b"}));
  // The manifest names both a.svg and a.png; the name without an extension resolves to the SVG.
  EXPECT_EQ(resources.find("Res/Weapon/剑/a"), utf8Path("Res/Weapon/剑/a.svg"));
  EXPECT_EQ(resources.readText("Res/Weapon/剑/a"), "<svg/>");
  EXPECT_EQ(resources.readText("settings"), "{}");
  EXPECT_FALSE(resources.exists("Res/Weapon/剑/z"));
  // A file the manifest does not name is not asked of the package at all.
  asked.clear();
  EXPECT_EQ(resources.readFile("Res/Weapon/枪/x.svg"), std::nullopt);
  EXPECT_TRUE(asked.empty());
}

TEST(Resources, AFolderThatShipsAManifestIsWhatTheManifestSays) {
  AssetFolder folder;
  folder.write("Res/妖兽/狼.svg", "<svg/>");
  folder.write("Res/妖兽/虎.svg", "<svg/>");  // on disk, not in the manifest
  // Names just one of the two pictures on disk; the other must then be neither listed nor found.
  folder.write(std::string(engine::AssetManifest::kFileName), "Res/妖兽/狼.svg\n");
  const engine::Resources resources(folder.root());
  EXPECT_EQ(resources.list("Res/妖兽"), Names{"狼"});
  EXPECT_FALSE(resources.exists("Res/妖兽/虎"));
  EXPECT_EQ(resources.find("Res/妖兽/狼"), folder.root() / utf8Path("Res/妖兽/狼.svg"));
}

TEST(Resources, AFolderWithoutAManifestIsTakenAsItStands) {
  AssetFolder folder;
  folder.write("Res/妖兽/狼.svg", "<svg/>");
  folder.write("Res/物品/灵草.svg", "<svg/>");
  // An empty folder on disk still counts as a folder, although it has no file to list.
  std::filesystem::create_directories(folder.root() / "Res" / "Weapon");
  const engine::Resources resources(folder.root());
  EXPECT_EQ(resources.folders("Res"), (Names{"Weapon", "妖兽", "物品"}));
  EXPECT_EQ(resources.readText("Res/物品/灵草"), "<svg/>");
  EXPECT_TRUE(resources.list("Res/Weapon").empty());
}

TEST(Resources, TheBuildsManifestListsEveryAssetTheGameShips) {
  const auto shipped = engine::Resources::readLocalFile(XIANTU_ASSET_MANIFEST);
  ASSERT_TRUE(shipped.has_value()) << XIANTU_ASSET_MANIFEST;
  const auto manifest = engine::AssetManifest::parse(*shipped);
  // Equality works both ways: an asset missing from the manifest fails, and so does a listed name
  // without an asset.
  EXPECT_EQ(manifest, engine::AssetManifest::scan(XIANTU_SOURCE_ASSETS));
  EXPECT_TRUE(manifest.contains("settings.json"));
  EXPECT_TRUE(manifest.contains("ui/Main/package.json"));
}

}  // namespace
