// The save beyond its file: export and import, backups and restore, and what a bad import
// must leave alone.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "app/SaveKeeper.h"
#include "app/SaveTransferCommand.h"
#include "platform/engine/SaveArchive.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "progression/玩家.h"
#include "support/ChildProcess.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;

void levelUpTo(int level) {
  auto& player = progression::玩家::GetInstance();
  while (player.玩家数据().等级.Value() < level)
    player.fun_升级();
}

// Read while no game holds the save.
std::map<std::string, std::string> recordsIn(const fs::path& dataDir) {
  store::SqliteStore store(store::SqliteStore::fileIn(dataDir));
  return store.allRecords();
}

std::size_t backupsIn(const fs::path& dataDir) {
  store::SqliteStore store(store::SqliteStore::fileIn(dataDir));
  return store::SaveBackups(store, store::SaveBackups::folderIn(dataDir)).list().size();
}

struct TransferRun {
  int status;
  std::string told;  // what it wrote to stderr
};

TransferRun transfer(const fs::path& dataDir, const char* option, const fs::path& file) {
  app::LaunchOptions options;
  options.dataDir = dataDir;
  (std::string(option) == "--export" ? options.exportFile : options.importFile) = file;
  testing::internal::CaptureStderr();
  const int status = app::runSaveTransfer(options);
  return {status, testing::internal::GetCapturedStderr()};
}

// An export of a save at `level`, written to `file` from the quit game's folder.
void writeExportAtLevel(const fs::path& dataDir, int level, const fs::path& file) {
  ASSERT_EQ(transfer(dataDir, "--export", file).status, 0);
  nlohmann::ordered_json exported = nlohmann::ordered_json::parse(std::ifstream(file));
  exported["records"]["玩家数据"]["等级"] = level;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << exported.dump(2);
}

TEST(SaveArchive, ExportThenImportOnAFreshDataFolderGivesTheSameRecords) {
  testing_support::GameHarness game{1, "export"};
  game.advance(30);
  levelUpTo(4);
  game.quit();
  const fs::path file = game.dir() / "out.json";
  ASSERT_EQ(transfer(game.dir(), "--export", file).status, 0);
  const fs::path fresh = game.dir() / "fresh";
  ASSERT_EQ(transfer(fresh, "--import", file).status, 0);

  const auto original = recordsIn(game.dir());
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(recordsIn(fresh), original);
  store::SqliteStore a(store::SqliteStore::fileIn(game.dir()));
  store::SqliteStore b(store::SqliteStore::fileIn(fresh));
  EXPECT_EQ(b.allPreferences(), a.allPreferences());
}

TEST(SaveArchive, ARefusedImportChangesNothingAndSaysWhichRecordFieldAndWhy) {
  testing_support::GameHarness game{1, "badimport"};
  levelUpTo(3);
  game.quit();
  const auto before = recordsIn(game.dir());
  const std::size_t backupsBefore = backupsIn(game.dir());
  const auto exportOf = [](const std::string& records) {
    return R"({"format": "xiantu-save", "version": 1, "records": )" + records + "}";
  };
  const std::string good = before.at("玩家数据");  // a record as the game writes it
  struct Case {
    const char* what;
    std::string text;
    const char* told;
  };
  const Case cases[] = {
      {"garbage", "this is not a save \x01\x02", "not a save export"},
      {"JSON of another kind", R"({"records": {}})", "not a save export"},
      {"a newer format version", R"({"format": "xiantu-save", "version": 2, "records": {}})",
       "newer"},
      {"a record that is no object", exportOf(R"({"玩家数据": 5})"), "records.玩家数据"},
      {"no records at all", exportOf("{}"), "no records"},
      {"a level no whole number holds", exportOf(R"({"玩家数据": {"等级": 1e300}})"),
       "record 玩家数据: 等级"},
      {"a field of the wrong kind after a good record",
       exportOf(R"({"玩家数据": )" + good + R"(, "除魔数据": {"ID": "一"}})"),
       "record 除魔数据: ID"},
      {"a record the game does not keep",
       exportOf(R"({"玩家数据": )" + good + R"(, "仙丹数据": {"数量": 1}})"),
       "record 仙丹数据: the game keeps no record of that name"},
      {"a record lacking a field the game needs",
       exportOf(R"({"玩家数据": )" + good +
                R"(, "货币数据": {"能量数量x": 10974, "灵石数量": 802}})"),
       "record 货币数据: 能量数量: required field missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = game.dir() / "in.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const auto run = transfer(game.dir(), "--import", file);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.told.find(c.told), std::string::npos) << run.told;
    EXPECT_NE(run.told.find("the save is unchanged"), std::string::npos) << run.told;
    EXPECT_EQ(recordsIn(game.dir()), before);
  }
  EXPECT_EQ(transfer(game.dir(), "--import", game.dir() / "missing.json").status, 2);
  EXPECT_EQ(backupsIn(game.dir()), backupsBefore) << "a refused import makes no backup";
}

TEST(SaveArchive, ExportRefusesAFolderWithoutASave) {
  testing_support::GameHarness game{1, "emptyexport"};
  game.quit();
  const fs::path missing = game.dir() / "no-such-folder";
  const fs::path file = game.dir() / "out.json";
  auto run = transfer(missing, "--export", file);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.told.find("there is no save in"), std::string::npos) << run.told;
  EXPECT_FALSE(fs::exists(missing)) << "refusing made the folder";

  const fs::path empty = game.dir() / "empty";
  store::SqliteStore(store::SqliteStore::fileIn(empty)).flush();
  run = transfer(empty, "--export", file);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.told.find("holds no records"), std::string::npos) << run.told;
  EXPECT_FALSE(fs::exists(file));
}

// The real executable: a game plays on the save in a child process while the tools are run.
TEST(SaveArchive, ExportAndImportRefuseASaveAGameIsPlayingOnAndLeaveItAlone) {
  testing_support::GameHarness game{1, "lockedtransfer"};
  levelUpTo(4);
  game.quit();
  const fs::path file = game.dir() / "level7.json";
  writeExportAtLevel(game.dir(), 7, file);
  const std::size_t backupsBefore = backupsIn(game.dir());

  testing_support::ChildProcess playing({XIANTU_BINARY, "--headless", "--set", "timeServer=\"\"",
                                         "--script", "-", "--data-dir", game.dir().string()});
  playing.writeLine("windows");
  ASSERT_FALSE(playing.readLine().empty()) << "the game did not start";
  const std::string dir = " --data-dir " + game.dir().string();
  const auto imported = testing_support::runGame("--import " + file.string() + dir);
  EXPECT_EQ(imported.status, 1) << imported.out;
  EXPECT_NE(imported.out.find("import refused, the save is unchanged: another copy of the game"),
            std::string::npos)
      << imported.out;
  const auto exported =
      testing_support::runGame("--export " + (game.dir() / "x.json").string() + dir);
  EXPECT_EQ(exported.status, 1) << exported.out;
  EXPECT_NE(exported.out.find("export refused"), std::string::npos) << exported.out;
  EXPECT_FALSE(fs::exists(game.dir() / "x.json"));
  playing.writeLine("advance 2");
  playing.closeInput();
  EXPECT_EQ(playing.waitForExit(), 0);

  EXPECT_EQ(nlohmann::json::parse(recordsIn(game.dir()).at("玩家数据"))["等级"], 4);
  // Without the game the same import goes through.
  EXPECT_EQ(backupsIn(game.dir()), backupsBefore + 1) << "the game's own start backup";
  EXPECT_EQ(transfer(game.dir(), "--import", file).status, 0);
  EXPECT_EQ(nlohmann::json::parse(recordsIn(game.dir()).at("玩家数据"))["等级"], 7);
}

// The settings window's import: a focus loss or a quit right after the change must not
// write the old game's state over the imported save.
TEST(SaveArchive, AnInGameImportLeavesNothingOfTheOldGameToBeWrittenOverIt) {
  const fs::path file =
      fs::temp_directory_path() / ("xiantu-ingame-" + std::to_string(::getpid()) + ".json");
  {
    testing_support::GameHarness source{1, "ingamesource"};
    levelUpTo(2);
    source.quit();
    writeExportAtLevel(source.dir(), 9, file);
  }
  for (const bool quitting : {false, true}) {
    SCOPED_TRACE(quitting ? "quit at once" : "focus lost at once");
    testing_support::GameHarness game{1, "ingameimport"};
    levelUpTo(3);
    game.advance(1);
    std::string error;
    ASSERT_TRUE(engine::Runtime::current().archive()->importFrom(file.string(), error)) << error;
    game.advance(app::GameSession::kStep);  // the frame whose end changes the save
    if (quitting) {
      game.quit();
      EXPECT_EQ(nlohmann::json::parse(recordsIn(game.dir()).at("玩家数据"))["等级"], 9);
      continue;
    }
    game.focusLost();
    EXPECT_EQ(game.record("玩家数据")["等级"], 9);
    game.advance(1);
    EXPECT_EQ(progression::玩家::GetInstance().玩家数据().等级.Value(), 9);
  }
  fs::remove(file);
}

TEST(SaveArchive, TheNewerVersionIsRefusedWithAMessageThatSaysSo) {
  std::string error;
  const auto anyRecord = [](const std::string&, const std::string&) { return std::string(); };
  EXPECT_FALSE(store::SaveTransfer::parse(
      R"({"format": "xiantu-save", "version": 7, "records": {}})", anyRecord, error));
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST(SaveArchive, ARestoreBringsBackTheOlderLevelAndKeepsTheCurrentSaveAsABackup) {
  testing_support::GameHarness game{1, "restore"};
  levelUpTo(3);
  game.focusLost();
  auto& keeper = game.session().saveKeeper();
  const auto older = keeper.saveBackups().backUp(std::time(nullptr));
  ASSERT_TRUE(older);
  levelUpTo(7);
  game.advance(1);

  engine::SaveArchive* archive = engine::Runtime::current().archive();
  ASSERT_TRUE(archive);
  std::string error;
  ASSERT_TRUE(archive->restore(older->id, error)) << error;
  game.advance(1);

  EXPECT_EQ(progression::玩家::GetInstance().玩家数据().等级.Value(), 3);
  EXPECT_EQ(game.record("玩家数据")["等级"], 3);
  // The level-7 save went to a backup of its own first.
  bool keptNewer = false;
  for (const auto& backup : keeper.saveBackups().list()) {
    const auto text = store::SaveBackups::readRecord(backup.file, "玩家数据");
    if (text && nlohmann::json::parse(*text)["等级"] == 7) keptNewer = true;
  }
  EXPECT_TRUE(keptNewer);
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
