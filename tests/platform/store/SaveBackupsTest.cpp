// The backups folder with a clock that stands still: every backup of one second is kept in
// the order it was made.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/store/SaveBackups.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace {

TEST(SaveBackupsOrder, BackupsOfOneSecondAreNewestFirstByWhenTheyWereMade) {
  StoreTestFolder folder;
  store::SqliteStore save(folder.saveFile());
  store::SaveBackups backups(save, store::SaveBackups::folderIn(folder.path()));
  const std::time_t frozen = 1'750'000'000;
  for (int made = 1; made <= 12; ++made) {
    SCOPED_TRACE(made);
    save.write("货币数据", "{\"灵石数量\":" + std::to_string(made) + "}");
    const auto backup = backups.backUp(frozen);
    ASSERT_TRUE(backup);
    const auto listed = backups.list();
    ASSERT_FALSE(listed.empty());
    // The one just made is the newest, and survives its own pruning.
    EXPECT_EQ(listed.front().id, backup->id);
    EXPECT_EQ(store::SaveBackups::readRecord(listed.front().file, "货币数据"),
              "{\"灵石数量\":" + std::to_string(made) + "}");
    EXPECT_EQ(listed.size(), std::min(made, store::SaveBackups::kRolling));
  }
}

}  // namespace
