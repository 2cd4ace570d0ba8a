// Files the game makes or replaces, with a link, a pipe, a folder or a device planted where
// they go: what the planted thing points to is never written, and a refusal is an exit of 1.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowStateFile.h"
#include "platform/store/SqliteStore.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;

constexpr const char* kVictimText = "a file of someone else's\n";

class LinkFolder {
 public:
  LinkFolder() {
    static int next = 0;
    path_ = fs::temp_directory_path() /
            ("xiantu-links-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    fs::remove_all(path_);
    fs::create_directories(path_ / "data");
    std::ofstream(victim()) << kVictimText;
  }
  ~LinkFolder() { fs::remove_all(path_); }
  fs::path data() const { return path_ / "data"; }
  // What a planted link points to: it must keep its text.
  fs::path victim() const { return path_ / "victim.txt"; }
  std::string victimText() const {
    std::ifstream in(victim());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string game(const std::string& more) const {
    return "--headless --seed 3 --set timeServer='\"\"' " + more + " --data-dir " + data().string();
  }

 private:
  fs::path path_;
};

enum class Planted { Link, Pipe, Folder, Device };

void plant(Planted what, const fs::path& where, const fs::path& victim) {
  fs::remove(where);  // what the game made there before
  switch (what) {
    case Planted::Link:
      fs::create_symlink(victim, where);
      break;
    case Planted::Pipe:
      ASSERT_EQ(::mkfifo(where.c_str(), 0644), 0);
      break;
    case Planted::Folder:
      fs::create_directory(where);
      break;
    case Planted::Device:
      // A null device of its own, so a test that fails replaces nothing of the system's.
      ASSERT_EQ(::mknod(where.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
      break;
  }
}

bool stillPlanted(Planted what, const fs::path& where) {
  const auto status = fs::symlink_status(where);
  switch (what) {
    case Planted::Link:
      return fs::is_symlink(status);
    case Planted::Pipe:
      return fs::is_fifo(status);
    case Planted::Folder:
      return fs::is_directory(status);
    case Planted::Device:
      return fs::is_character_file(status);
  }
  return false;
}

TEST(SaveFileLinks, WhatIsPlantedWhereTheGameWritesIsLeftAloneAndRefusalsExitWithOne) {
  const struct {
    const char* name;
    Planted what;
    const char* file;  // in the data folder
    const char* arguments;
    int status;
  } cases[] = {
      {"the lock a link", Planted::Link, "save.db.lock", "--simulate 1", 1},
      {"the lock a pipe", Planted::Pipe, "save.db.lock", "--simulate 1", 1},
      {"the export a link", Planted::Link, "out.json", "--export {}", 1},
      {"the export a pipe", Planted::Pipe, "out.json", "--export {}", 1},
      {"the export a folder", Planted::Folder, "out.json", "--export {}", 1},
      {"the export a device", Planted::Device, "out.json", "--export {}", 1},
      // A leftover of an interrupted export is replaced, never written through.
      {"the export's partial a link", Planted::Link, "out.json.partial", "--export {}", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.what == Planted::Device && ::geteuid() != 0) continue;  // only root makes devices
    LinkFolder folder;
    ASSERT_EQ(runGame(folder.game("--simulate 1")).status, 0);
    plant(c.what, folder.data() / c.file, folder.victim());
    std::string arguments = c.arguments;
    if (const auto at = arguments.find("{}"); at != std::string::npos)
      arguments.replace(at, 2, (folder.data() / "out.json").string());
    const auto run = runGame(folder.game(arguments));
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_EQ(folder.victimText(), kVictimText);
    if (c.status != 0) {
      EXPECT_TRUE(stillPlanted(c.what, folder.data() / c.file));
      EXPECT_NE(run.out.find("not a regular file"), std::string::npos) << run.out;
    } else {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.data() / "out.json")));
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder.data() / c.file)));
    }
  }
}

TEST(SaveFileLinks, AnExportThatCannotBeWrittenWholeExitsWithOneAndLeavesNoFile) {
  LinkFolder folder;
  ASSERT_EQ(runGame(folder.game("--simulate 1")).status, 0);
  const fs::path out = folder.data() / "out.json";
  // No file may grow past 1 KB: the export's text is longer.
  const auto run = runGame(folder.game("--export " + out.string()), "trap '' XFSZ; ulimit -f 2;");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(fs::exists(out.string() + ".partial"));
}

TEST(SaveFileLinks, ABackupOrTheWindowStateNeverWritesThroughALinkLeftInItsPlace) {
  LinkFolder folder;
  const fs::path backup = folder.data() / "backups" / "save-20260101-000000.db";
  {
    store::SqliteStore save(store::SqliteStore::fileIn(folder.data()));
    save.write("货币数据", R"({"灵石数量":5})");
    fs::create_directories(backup.parent_path());
    fs::create_symlink(folder.victim(), backup.string() + ".partial");
    save.backUpTo(backup);
  }
  EXPECT_EQ(folder.victimText(), kVictimText);
  EXPECT_EQ(store::SqliteStore(backup).read("货币数据"), R"({"灵石数量":5})");

  const fs::path window = folder.data() / "window.json";
  const sdl::WindowPlacement placement{{800, 600}, {10, 20}, false};
  fs::create_symlink(folder.victim(), window.string() + ".new");
  EXPECT_TRUE(app::WindowStateFile::save(window, placement));
  EXPECT_EQ(folder.victimText(), kVictimText);
  fs::remove(window);
  fs::create_symlink(folder.victim(), window);
  EXPECT_FALSE(app::WindowStateFile::save(window, placement));
  EXPECT_EQ(folder.victimText(), kVictimText);
}

TEST(SaveFileLinks, TheNextStartRemovesWhatInterruptedBackupsLeftAndNothingElse) {
  LinkFolder folder;
  ASSERT_EQ(runGame(folder.game("--simulate 1")).status, 0);
  const fs::path backups = folder.data() / "backups";
  fs::create_directories(backups);
  const char* leftovers[] = {"save-20260101-000000.db.partial",
                             "save-20260101-000000-3.db.partial-journal"};
  const char* others[] = {"notes.partial", "save-20260101-000000.db.partial.mine"};
  for (const char* name : leftovers)
    std::ofstream(backups / name) << "half a copy";
  for (const char* name : others)
    std::ofstream(backups / name) << "the player's";
  ASSERT_EQ(runGame(folder.game("--simulate 1")).status, 0);
  for (const char* name : leftovers)
    EXPECT_FALSE(fs::exists(backups / name)) << name;
  for (const char* name : others)
    EXPECT_TRUE(fs::exists(backups / name)) << name;
}

}  // namespace
