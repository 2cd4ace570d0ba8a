// Saves damaged where SQLite cannot help (the header, a file cut short), saves that are not
// this game's, and a save whose folder goes away while the game runs.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/store/SqliteError.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace {

namespace fs = std::filesystem;
using store::SqliteStore;

// Sixteen records as a game keeps them: small ones, and some longer than a page can hold.
std::map<std::string, std::string> sixteenRecords() {
  std::map<std::string, std::string> records;
  for (int i = 0; i < 16; ++i) {
    const std::string filler(i % 4 == 0 ? 6000 : 40 + 20 * i, static_cast<char>('a' + i));
    records["记录" + std::to_string(i)] =
        "{\"数量\":" + std::to_string(i * 1000 + 7) + ",\"名字\":\"" + filler + "\"}";
  }
  // Lists of rows are records too.
  records["记录3"] = "[{\"ID\":1},{\"ID\":2}]";
  records["记录8"] = "[\"" + std::string(5000, 'x') + "\"]";
  return records;
}

// The save's bytes with those records, written and closed as the game leaves it.
std::string savedBytes(const fs::path& file, const std::map<std::string, std::string>& records) {
  {
    SqliteStore save(file);
    for (const auto& [key, json] : records)
      save.write(key, json);
    save.setInt("成年", 1);
  }
  return StoreTestFolder::readBytes(file);
}

TEST(SqliteStoreDamage, AHeaderSqliteCannotReadStillGivesBackEveryRecordFromThePages) {
  StoreTestFolder folder;
  const auto records = sixteenRecords();
  const std::string good = savedBytes(folder.path() / "good.db", records);
  ASSERT_GT(good.size(), 8192U);
  const struct {
    const char* name;
    std::string bytes;
    bool all;  // every record is in the bytes left
  } cases[] = {
      {"the magic text flipped", std::string(good).replace(0, 1, "X"), true},
      {"the page size wrong", std::string(good).replace(16, 2, std::string("\x00\x07", 2)), true},
      {"the header zeroed", std::string(100, '\0') + good.substr(100), true},
      {"the space reserved on a page wrong", std::string(good).replace(20, 1, "\x39"), true},
      {"cut short at 10000 bytes", good.substr(0, 10000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.path() / "case" / "save.db";
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    StoreTestFolder::writeBytes(file, c.bytes);
    SqliteStore save(file);
    ASSERT_TRUE(save.movedAside().has_value());
    EXPECT_EQ(StoreTestFolder::readBytes(*save.movedAside()), c.bytes) << "kept as it was";
    const auto back = save.allRecords();
    if (c.all) {
      EXPECT_EQ(back, records);
      EXPECT_EQ(save.getInt("成年"), 1);
    } else {
      EXPECT_FALSE(back.empty());
    }
    // Nothing is made up: each record read back is one that was written.
    for (const auto& [key, json] : back)
      EXPECT_EQ(records.at(key), json) << key;
  }
}

TEST(SqliteStoreDamage, AFileThatCannotBeWrittenForAReasonInsideItIsMovedAsideAndSalvaged) {
  const struct {
    const char* name;
    std::size_t offset;
    char value;
  } cases[] = {
      {"write version 3", 18, 3},
      {"write version 255", 18, static_cast<char>(255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTestFolder folder;
    const auto records = sixteenRecords();
    std::string bytes = savedBytes(folder.saveFile(), records);
    bytes[c.offset] = c.value;
    StoreTestFolder::writeBytes(folder.saveFile(), bytes);
    SqliteStore save(folder.saveFile());
    ASSERT_TRUE(save.movedAside().has_value());
    EXPECT_EQ(save.allRecords(), records);
    save.write("货币数据", "{}");
    save.flush();
    EXPECT_EQ(save.writeFailure(), "");
  }
}

TEST(SqliteStoreDamage, AnEmptySaveIsKeptAsideAndSaidSo) {
  StoreTestFolder folder;
  StoreTestFolder::writeBytes(folder.saveFile(), "");
  SqliteStore save(folder.saveFile());
  ASSERT_TRUE(save.movedAside().has_value());
  EXPECT_TRUE(save.movedAsideEmpty());
  EXPECT_TRUE(fs::exists(*save.movedAside()));
  EXPECT_EQ(fs::file_size(*save.movedAside()), 0U);
  save.write("货币数据", "{}");
  save.flush();
  EXPECT_EQ(save.writeFailure(), "");
}

TEST(SqliteStoreDamage, ADatabaseOfAnotherProgramIsRefusedAndLeftByteForByte) {
  const struct {
    const char* name;
    const char* schema;
  } cases[] = {
      {"a records table of other columns",
       "CREATE TABLE records (key TEXT PRIMARY KEY, value INTEGER); "
       "INSERT INTO records VALUES ('a', 1);"},
      {"tables of its own", "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('x');"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTestFolder folder;
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(folder.saveFile().c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    const std::string before = StoreTestFolder::readBytes(folder.saveFile());
    try {
      SqliteStore save(folder.saveFile());
      ADD_FAILURE() << "opened a database of another program";
    } catch (const store::SqliteError& failure) {
      EXPECT_FALSE(failure.isCorruption());
      EXPECT_NE(std::string(failure.what()).find("not a save of this game"), std::string::npos)
          << failure.what();
    }
    EXPECT_EQ(StoreTestFolder::readBytes(folder.saveFile()), before);
    EXPECT_FALSE(fs::exists(folder.saveFile().string() + "-wal"));
  }
}

TEST(SqliteStoreMoved, TheNextCommitAfterTheFileWentWritesEverythingIntoANewSaveThere) {
  const struct {
    const char* name;
    void (*change)(const fs::path& file);
    bool keptAside;  // something else stood in its place and is kept
  } cases[] = {
      {"the folder deleted", [](const fs::path& file) { fs::remove_all(file.parent_path()); },
       false},
      {"the folder moved",
       [](const fs::path& file) {
         fs::rename(file.parent_path(), file.parent_path().string() + "-moved");
       },
       false},
      {"the file deleted",
       [](const fs::path& file) {
         for (const char* part : {"", "-wal", "-shm"})
           fs::remove(file.string() + part);
       },
       false},
      {"the file replaced",
       [](const fs::path& file) {
         StoreTestFolder::writeBytes(file.string() + ".new", "someone's file");
         fs::rename(file.string() + ".new", file);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTestFolder folder;
    const fs::path file = folder.path() / "data" / "save.db";
    SqliteStore save(file);
    save.write("货币数据", R"({"灵石数量":1})");
    save.write("宠物数据", R"({"等级":3})");
    save.setInt("成年", 1);
    save.commit();
    c.change(file);
    save.write("货币数据", R"({"灵石数量":2})");
    save.commit();
    EXPECT_EQ(save.writeFailure(), "");
    EXPECT_EQ(save.timesWrittenAnew(), 1);
    SqliteStore there(file);
    EXPECT_EQ(there.read("货币数据"), R"({"灵石数量":2})");
    EXPECT_EQ(there.read("宠物数据"), R"({"等级":3})");
    EXPECT_EQ(there.getInt("成年"), 1);
    bool aside = false;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
      aside |= entry.path().filename().string().starts_with("save.db.replaced-");
    EXPECT_EQ(aside, c.keptAside);
  }
}

TEST(SqliteStoreMoved, WhenNoNewSaveCanBeMadeTheRecordsStayUnsavedAndTheFailureIsSaid) {
  StoreTestFolder folder;
  const fs::path file = folder.path() / "data" / "save.db";
  SqliteStore save(file);
  save.write("货币数据", R"({"灵石数量":1})");
  save.commit();
  // A plain file where the folder was: no folder can be made there again.
  fs::remove_all(file.parent_path());
  StoreTestFolder::writeBytes(file.parent_path(), "in the way");
  save.write("货币数据", R"({"灵石数量":2})");
  save.flush();
  EXPECT_NE(save.writeFailure().find("is gone"), std::string::npos) << save.writeFailure();
  EXPECT_EQ(save.dirtyCount(), 1U);
  EXPECT_EQ(save.read("货币数据"), R"({"灵石数量":2})");
}

}  // namespace
