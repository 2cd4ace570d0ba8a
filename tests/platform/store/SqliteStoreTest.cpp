#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqliteError.h"
#include "platform/store/StoreTestFolder.h"

namespace {

using store::SqliteStore;

// Keys and texts that would break string-built SQL.
const std::string kAwkwardKey = "玩家数据'); DROP TABLE records; --";
const std::string kAwkwardJson = R"({"名字":"O'Brien \"引号\"","空":"a\u0000b"})";

TEST(SqliteStoreBatching, WritesOfAFrameAreOneTransactionAndReadableAtOnce) {
  StoreTestFolder folder;
  SqliteStore game(folder.saveFile());
  SqliteStore observer(folder.saveFile());  // a second connection sees only what is committed

  // Four writes touch three keys, which is why three records are counted after the commit.
  game.write("货币数据", R"({"能量":1})");
  game.write("玩家数据", R"({"等级":2})");
  game.write(kAwkwardKey, kAwkwardJson);
  game.write("货币数据", R"({"能量":5})");  // the same key twice in a frame is one row

  EXPECT_TRUE(game.contains("货币数据"));
  EXPECT_EQ(game.read("货币数据"), R"({"能量":5})") << "reads see unsaved writes";
  // The writing store already sees its own record, but the other connection must not until the
  // commit.
  EXPECT_FALSE(observer.contains("货币数据"));
  EXPECT_EQ(game.stats().transactions, 0u);

  game.commit();
  EXPECT_EQ(game.stats().transactions, 1u);
  EXPECT_EQ(game.stats().recordsWritten, 3u);
  EXPECT_EQ(game.dirtyCount(), 0u);
  EXPECT_EQ(observer.read("货币数据"), R"({"能量":5})");
  EXPECT_EQ(observer.read("玩家数据"), R"({"等级":2})");
  EXPECT_EQ(observer.read(kAwkwardKey), kAwkwardJson);
  // The keys come back in byte order, not in the order written: a key sorts before a longer one
  // that begins with it, and 玩 sorts before 货 in UTF-8.
  EXPECT_EQ(observer.recordKeys(), (std::vector<std::string>{"玩家数据", kAwkwardKey, "货币数据"}));

  // Frames without saves cost nothing.
  for (int frame = 0; frame < 100; ++frame)
    game.commit();
  // A commit with nothing waiting opens no transaction, so calling it every frame doesn't touch
  // the counter.
  EXPECT_EQ(game.stats().transactions, 1u);
}

TEST(SqliteStoreBatching, ReopeningAfterFlushOrCloseHasEverything) {
  StoreTestFolder folder;
  {
    SqliteStore first(folder.saveFile());
    first.write("货币数据", R"({"能量":7})");
    first.write(kAwkwardKey, kAwkwardJson);
    // A flush writes the two waiting records in one transaction, just as a commit does.
    first.flush();
    EXPECT_EQ(first.stats().transactions, 1u);
    first.write("玩家数据", R"({"等级":3})");  // left to the destructor's flush
  }
  SqliteStore reopened(folder.saveFile());
  EXPECT_FALSE(reopened.movedAside().has_value());
  EXPECT_EQ(reopened.read("货币数据"), R"({"能量":7})");
  EXPECT_EQ(reopened.read(kAwkwardKey), kAwkwardJson);
  EXPECT_EQ(reopened.read("玩家数据"), R"({"等级":3})");
  // An absent record is nullopt, which keeps it apart from a stored empty text.
  EXPECT_EQ(reopened.read("宠物数据"), std::nullopt);
  EXPECT_FALSE(reopened.contains("宠物数据"));
  EXPECT_EQ(reopened.checkIntegrity(), "ok");
}

TEST(SqliteStoreQuarantine, MovesTheRecordAsideWithItsExactBytes) {
  StoreTestFolder folder;
  // The bytes hold invalid UTF-8 and a zero byte. The zero is appended as a char because a string
  // built from a plain literal would end at it.
  const std::string committedBytes = std::string("{\"等级\":\xff\xfe") + '\0' + "}";
  {
    SqliteStore store(folder.saveFile());
    store.write("玩家数据", committedBytes);
    store.commit();
    store.write("任务数据", "[unsaved");  // still dirty when it is quarantined
    // The three calls cover a record already in the file, one still waiting in memory and one that
    // doesn't exist.
    store.quarantine("玩家数据", "等级: expected an integer");
    store.quarantine("任务数据", "invalid JSON");
    store.quarantine("宠物数据", "nothing stored here");  // absent: nothing to keep
    EXPECT_FALSE(store.contains("玩家数据"));
    EXPECT_FALSE(store.contains("任务数据"));
    // This commit would write the waiting record after all if quarantining had left it in the
    // batch.
    store.commit();
    EXPECT_FALSE(store.contains("任务数据")) << "a quarantined dirty record is not written later";
  }
  SqliteStore reopened(folder.saveFile());
  EXPECT_FALSE(reopened.contains("玩家数据"));
  const auto kept = reopened.quarantined();
  // The absent key left no entry. The other two come back in the order they were quarantined.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].key, "玩家数据");
  EXPECT_EQ(kept[0].bytes, committedBytes);
  EXPECT_EQ(kept[0].reason, "等级: expected an integer");
  // Checks only the form of the time, with the Z that marks UTC, since the value changes with each
  // run.
  EXPECT_TRUE(std::regex_match(kept[0].time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
      << kept[0].time;
  EXPECT_EQ(kept[1].key, "任务数据");
  EXPECT_EQ(kept[1].bytes, "[unsaved");
}

TEST(SqliteStorePreferences, SetReadBackAfterReopeningAndAbsent) {
  StoreTestFolder folder;
  {
    SqliteStore store(folder.saveFile());
    // Opened on the same file before the writes, so it shows when a preference becomes visible to
    // others.
    SqliteStore observer(folder.saveFile());
    EXPECT_FALSE(store.hasKey("成年"));
    EXPECT_EQ(store.getInt("成年"), std::nullopt);
    // With a second argument the call returns that fallback, and without one it returns nullopt.
    EXPECT_EQ(store.getInt("成年", -1), -1);

    store.setInt("成年", 1);
    // INT_MIN and INT_MAX show that the whole int range survives storage and reopening.
    store.setInt("兑换码_XIANTU", INT_MIN);
    store.setInt("最大", INT_MAX);
    store.setInt("被删", 5);
    store.setInt("成年", 2);  // overwrites
    store.deleteKey("被删");
    // Deleting a key that was never set must pass without an error.
    store.deleteKey("从未有过");
    EXPECT_EQ(observer.getInt("成年"), 2) << "preferences are written at once, without a commit";
    EXPECT_EQ(store.stats().transactions, 0u) << "preferences are not record commits";
  }
  SqliteStore reopened(folder.saveFile());
  EXPECT_EQ(reopened.getInt("成年"), 2);
  EXPECT_EQ(reopened.getInt("兑换码_XIANTU"), INT_MIN);
  EXPECT_EQ(reopened.getInt("最大"), INT_MAX);
  EXPECT_TRUE(reopened.hasKey("最大"));
  EXPECT_FALSE(reopened.hasKey("被删"));
  EXPECT_EQ(reopened.getInt("被删", 9), 9);
}

std::string randomBytes(std::size_t count, unsigned seed) {
  // A fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real save file whose table pages have been overwritten.
std::string damagedDatabase(const StoreTestFolder& folder) {
  const auto file = folder.path() / "source.db";
  {
    SqliteStore source(file);
    for (int i = 0; i < 200; ++i)
      source.write("记录" + std::to_string(i), std::string(900, 'x'));
  }
  // Read after the block above has closed the store, so the records are in the file itself and not
  // waiting in memory.
  std::string bytes = StoreTestFolder::readBytes(file);
  constexpr std::size_t kPage = 4096;
  // 200 records of 900 bytes fill about 44 pages. The check keeps the overwriting below inside the
  // file if that ever shrinks.
  if (bytes.size() < 8 * kPage)
    throw std::runtime_error("the source database is too small to damage");
  // Overwrites pages 2 to 5, bytes 8192 to 24575. The first page stays intact, so the file still
  // has a valid database header and the damage shows only further in.
  for (std::size_t i = 2 * kPage; i < 6 * kPage; ++i)
    bytes[i] = static_cast<char>(0xAB);
  return bytes;
}

TEST(SqliteStoreRecovery, AFileThatIsNotADatabaseIsMovedAsideAndAFreshOneMade) {
  StoreTestFolder folder;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases range from plain text to a real database with broken pages. The header case gives
  // its length of 16 explicitly, since the last of those bytes is a zero that a plain literal
  // would lose.
  const std::vector<Case> cases = {
      {"text", "这不是数据库 — not a database at all\n"},
      {"random bytes", randomBytes(4096, 7)},
      {"a database header over garbage",
       std::string("SQLite format 3\0", 16) + randomBytes(8192, 9)},
      {"a database with damaged pages", damagedDatabase(folder)},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    const auto file = folder.path() / "case" / "save.db";
    // Clears the folder so that a file moved aside in the previous case can't be mistaken for this
    // one's.
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    StoreTestFolder::writeBytes(file, entry.bytes);
    const std::string walBytes = "garbage log that must not be replayed";
    // SQLite looks for a log under this name beside the database. It must move away with the bad
    // file, or the fresh database would find a log that isn't its own.
    StoreTestFolder::writeBytes(file.string() + "-wal", walBytes);

    std::optional<std::filesystem::path> aside;
    {
      SqliteStore store(file);
      ASSERT_TRUE(store.movedAside().has_value());
      // Copied out because the path is still needed after the store is closed.
      aside = store.movedAside();
      EXPECT_TRUE(std::regex_match(aside->filename().string(),
                                   std::regex(R"(save\.db\.corrupt-\d{8}-\d{6})")))
          << *aside;
      // Compared with the salvaged keys and not with an empty list, because the database with
      // damaged pages may still give some records back.
      EXPECT_EQ(store.recordKeys(), store.salvagedKeys())
          << "the fresh store holds only what could be read back";
      // Both kinds of data are written so that reopening proves the fresh file is usable, not just
      // present.
      store.write("货币数据", "{}");
      store.setInt("成年", 1);
    }
    // Checked after the store has closed, so changes made by its destructor would be noticed too.
    EXPECT_EQ(StoreTestFolder::readBytes(*aside), entry.bytes)
        << "the bad file is kept byte for byte";
    EXPECT_EQ(StoreTestFolder::readBytes(aside->string() + "-wal"), walBytes);

    SqliteStore reopened(file);
    EXPECT_FALSE(reopened.movedAside().has_value()) << "the fresh file is a good database";
    EXPECT_EQ(reopened.read("货币数据"), "{}");
    EXPECT_EQ(reopened.getInt("成年"), 1);
    EXPECT_EQ(reopened.checkIntegrity(), "ok");
  }
}

TEST(SqliteStoreRecovery, ADamagedPageLosesOnlyTheRecordsOnItTheRestIsReadBack) {
  StoreTestFolder folder;
  std::map<std::string, std::string> written;
  {
    SqliteStore source(folder.saveFile());
    // Records of a few hundred bytes, a handful to a page of the table.
    for (int i = 0; i < 60; ++i) {
      // Adding 100 gives every key three digits, so byte order and number order agree.
      const std::string key = "记录" + std::to_string(100 + i);
      // With its 500 fill bytes a record takes a little over 500 bytes, so about seven fit on a
      // page and the 60 records spread over several.
      written[key] = "{\"n\":" + std::to_string(i) + ",\"fill\":\"" + std::string(500, 'x') + "\"}";
      source.write(key, written[key]);
    }
    // A preference and a quarantined record are added to check that recovery brings back more than
    // the ordinary records.
    source.setInt("成年人", 1);
    source.write("坏", "{");
    source.quarantine("坏", "not JSON");
  }
  std::string bytes = StoreTestFolder::readBytes(folder.saveFile());
  // Damage one leaf page of the records in the middle of the file (0x0A: an index leaf,
  // which is how a table without row ids stores its rows).
  constexpr std::size_t kPage = 4096;
  // Collects the page numbers that can be damaged. Looking for the key text as well as the page
  // type leaves out leaves that hold other data.
  std::vector<std::size_t> leaves;
  // Starts at 1 because the first page begins with the file header, so its first byte isn't a page
  // type.
  for (std::size_t page = 1; page < bytes.size() / kPage; ++page) {
    const std::string_view content(bytes.data() + page * kPage, kPage);
    if (content[0] == 0x0A && content.find("记录") != std::string_view::npos)
      leaves.push_back(page);
  }
  ASSERT_GE(leaves.size(), 5U);
  // Takes the middle leaf, so records on both sides of the damage have to be found: of nine leaves
  // this is the fifth.
  const std::size_t damaged = leaves[leaves.size() / 2];
  // The whole page is overwritten, including its type byte, so nothing on it can be read back.
  for (std::size_t i = damaged * kPage; i < (damaged + 1) * kPage; ++i)
    bytes[i] = static_cast<char>(0x5A);
  StoreTestFolder::writeBytes(folder.saveFile(), bytes);

  SqliteStore store(folder.saveFile());
  ASSERT_TRUE(store.movedAside().has_value());
  EXPECT_EQ(StoreTestFolder::readBytes(*store.movedAside()), bytes) << "kept as it was found";
  const auto& salvaged = store.salvagedKeys();
  // At least 45 of the 60 records must return. Losing 15 is about two pages' worth, which leaves
  // some room around the one damaged page.
  EXPECT_GE(salvaged.size(), written.size() - 15) << "a damaged page costs the records on it";
  EXPECT_LT(salvaged.size(), written.size()) << "the test damaged a page of records";
  // A salvaged record must be complete and unchanged. at() throws for a key that was never
  // written, so an invented key fails the test too.
  for (const std::string& key : salvaged)
    EXPECT_EQ(store.read(key), written.at(key)) << key;
  EXPECT_EQ(store.getInt("成年人"), 1);
  // Quarantined records are carried over to the new file with their original bytes.
  ASSERT_EQ(store.quarantined().size(), 1U);
  EXPECT_EQ(store.quarantined()[0].bytes, "{");
  EXPECT_EQ(store.checkIntegrity(), "ok");
}

TEST(SqliteStoreRecovery, AFileThatCannotBeOpenedIsAnErrorNamingItAndTheOperation) {
  StoreTestFolder folder;
  StoreTestFolder::writeBytes(folder.path() / "plain-file", "x");
  std::filesystem::create_directories(folder.path() / "a-folder");
  struct Case {
    std::filesystem::path file;
    const char* operation;
  };
  // In the first case a plain file stands where a folder is needed, so the folder can't be
  // created. In the second the path is itself a folder, so it can't be opened as a database.
  const Case cases[] = {
      {folder.path() / "plain-file" / "save.db", "creating its folder failed"},
      {folder.path() / "a-folder", "failed"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.file);
    try {
      SqliteStore store(entry.file);
      // Reached only if the constructor didn't throw; an exception of another type would fail the
      // test as well.
      ADD_FAILURE() << "opened " << entry.file;
    } catch (const store::SqliteError& failure) {
      const std::string message = failure.what();
      EXPECT_NE(message.find(entry.file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(entry.operation), std::string::npos) << message;
      // These errors must not count as corruption, because the path or its surroundings are at
      // fault and there is no damaged database to replace.
      EXPECT_FALSE(failure.isCorruption()) << message;
    }
    // A failed open must leave what it found in place, including the things that blocked it.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "plain-file"))
        << "nothing is moved or deleted";
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a-folder"));
  }
}

TEST(SqliteStorePaths, TheSaveIsOneFileInItsFolder) {
  // The name is part of the format: under another name the store would no longer find existing
  // saves.
  EXPECT_EQ(SqliteStore::fileIn("/tmp/run1"), std::filesystem::path("/tmp/run1/save.db"));
}

}  // namespace
