// The save beyond its file: export and import, backups and restore, and what a bad import
// must leave alone.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "app/HeadlessSimulation.h"
#include "app/SaveKeeper.h"
#include "platform/engine/SaveArchive.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "progression/玩家.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// Raises the level through the game's own level-up call, so whatever that call changes is changed
// too. A player already at or above the level is left alone.
void levelUpTo(int level) {
  auto& player = progression::玩家::GetInstance();
  while (player._玩家数据.等级.Value() < level)
    player.fun_升级();
}

// Opens the file through a store of its own, so it sees what has been written to disk and not what
// the running game still holds in memory. The tests call focusLost before relying on it.
std::map<std::string, std::string> recordsIn(const fs::path& dataDir) {
  store::SqliteStore store(store::SqliteStore::fileIn(dataDir));
  return store.allRecords();
}

// Runs an export or import as the command line would and returns its exit status. The conditional
// picks which option field receives the file, and any option but --export counts as an import.
int transfer(const fs::path& dataDir, const char* option, const fs::path& file) {
  app::LaunchOptions options;
  options.dataDir = dataDir;
  (std::string(option) == "--export" ? options.exportFile : options.importFile) = file;
  return app::runSaveTransfer(options);
}

TEST(SaveArchive, ExportThenImportOnAFreshDataFolderGivesTheSameRecords) {
  testing_support::GameHarness game{1, "export"};
  game.advance(30);
  levelUpTo(4);
  // The transfer works on the data folder, so the new level has to reach the file first.
  game.focusLost();
  const fs::path file = game.dir() / "out.json";
  ASSERT_EQ(transfer(game.dir(), "--export", file), 0);
  const fs::path fresh = game.dir() / "fresh";
  ASSERT_EQ(transfer(fresh, "--import", file), 0);

  const auto original = recordsIn(game.dir());
  // Two empty saves would also compare equal, so the original must hold something.
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(recordsIn(fresh), original);
  // Preferences are stored apart from the records and need their own comparison.
  store::SqliteStore a(store::SqliteStore::fileIn(game.dir()));
  store::SqliteStore b(store::SqliteStore::fileIn(fresh));
  EXPECT_EQ(b.allPreferences(), a.allPreferences());
}

TEST(SaveArchive, ARefusedImportChangesNothingAndExitsWithTwo) {
  testing_support::GameHarness game{1, "badimport"};
  levelUpTo(3);
  game.focusLost();
  // Taken once, before the loop, so damage done by any of the imports shows in every later
  // comparison.
  const auto before = recordsIn(game.dir());
  struct Case {
    const char* what;
    std::string text;
  };
  // The rows get further into the check one by one: text that is no JSON, JSON without the format
  // mark, the right mark with version 2, and finally a valid frame around a record that is a
  // number.
  const Case cases[] = {
      {"garbage", "this is not a save \x01\x02"},
      {"JSON of another kind", R"({"records": {}})"},
      {"a newer format version", R"({"format": "xiantu-save", "version": 2, "records": {}})"},
      {"a record that is no object",
       R"({"format": "xiantu-save", "version": 1, "records": {"玩家数据": 5}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = game.dir() / "in.json";
    std::ofstream(file, std::ios::binary) << c.text;
    EXPECT_EQ(transfer(game.dir(), "--import", file), 2);
    EXPECT_EQ(recordsIn(game.dir()), before);
  }
  // A file that cannot be found is refused with the same status as one with bad contents.
  EXPECT_EQ(transfer(game.dir(), "--import", game.dir() / "missing.json"), 2);
  EXPECT_TRUE(store::SaveBackups(game.session().store(), store::SaveBackups::folderIn(game.dir()))
                  .list()
                  .size() <= 1)
      << "a refused import makes no backup";
}

// Status 2 alone would not tell the player why, so the message must name the newer version as the
// reason.
TEST(SaveArchive, TheNewerVersionIsRefusedWithAMessageThatSaysSo) {
  std::string error;
  EXPECT_FALSE(store::SaveTransfer::parse(
      R"({"format": "xiantu-save", "version": 7, "records": {}})", error));
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST(SaveArchive, ARestoreBringsBackTheOlderLevelAndKeepsTheCurrentSaveAsABackup) {
  testing_support::GameHarness game{1, "restore"};
  levelUpTo(3);
  game.focusLost();
  auto& keeper = game.session().saveKeeper();
  // The backup has to be made while the save still holds level 3, since the next step raises the
  // level.
  const auto older = keeper.saveBackups().backUp(std::time(nullptr));
  ASSERT_TRUE(older);
  levelUpTo(7);
  game.advance(1);

  // The restore goes through the running game's archive, not through the keeper, so the live
  // objects must follow the file.
  engine::SaveArchive* archive = engine::Runtime::current().archive();
  ASSERT_TRUE(archive);
  std::string error;
  ASSERT_TRUE(archive->restore(older->id, error)) << error;
  game.advance(1);

  // Checked in memory and in the stored record: a restore that changed only one would let the two
  // disagree.
  EXPECT_EQ(progression::玩家::GetInstance()._玩家数据.等级.Value(), 3);
  EXPECT_EQ(game.record("玩家数据")["等级"], 3);
  // The level-7 save went to a backup of its own first.
  bool keptNewer = false;
  // Looks through every backup, because the list also holds the level-3 one and its order is not
  // relied on.
  for (const auto& backup : keeper.saveBackups().list()) {
    const auto text = store::SaveBackups::readRecord(backup.file, "玩家数据");
    if (text && nlohmann::json::parse(*text)["等级"] == 7) keptNewer = true;
  }
  EXPECT_TRUE(keptNewer);
  // An id with no backup behind it is refused.
  EXPECT_FALSE(archive->restore("save-19990101-000000", error));
}

TEST(SaveArchive, BackupsKeepTheFiveNewestAndTheNewestOfEachOfTheLastSevenDays) {
  // A fixed clock makes the expected result independent of the day the test runs.
  const std::time_t now = 1'750'000'000;
  const std::time_t hour = 3600, day = 24 * hour;
  // Newest first: six this hour, then one a day back to ten days ago.
  std::vector<std::time_t> times;
  // Six times one minute apart, from now back to five minutes ago.
  for (int i = 0; i < 6; ++i)
    times.push_back(now - i * 60);
  for (int d = 1; d <= 10; ++d)
    times.push_back(now - d * day);
  // The result has one flag for each time, in the same order as the input.
  const std::vector<bool> kept = store::SaveBackups::kept(times, now);
  std::vector<bool> expected = {true, true, true, true, true, false};  // the sixth: same day
  // Today counts as the first of the seven days, so the backups one to six days old stay and those
  // from seven to ten days old go.
  for (int d = 1; d <= 10; ++d)
    expected.push_back(d < 7);
  EXPECT_EQ(kept, expected);
}

}  // namespace
