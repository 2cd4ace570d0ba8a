// An import is checked against the records the game keeps: every record a game saves must be
// known there and pass, or a fresh export could not be imported again.
#include "shell/SavedRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/store/SqliteStore.h"
#include "support/GameHarness.h"

namespace {

TEST(SavedRecords, EveryRecordAGameSavesIsKnownAndReadsBack) {
  testing_support::GameHarness game{3, "savedrecords"};
  game.advance(120);
  game.quit();
  store::SqliteStore save(store::SqliteStore::fileIn(game.dir()));
  const auto records = save.allRecords();
  const auto keys = shell::SavedRecords::keys();
  EXPECT_EQ(records.size(), keys.size()) << "a system saves a record the import does not know";
  for (const auto& [key, json] : records) {
    SCOPED_TRACE(key);
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end());
    EXPECT_EQ(shell::SavedRecords::problem(key, json), "");
  }
}

}  // namespace
