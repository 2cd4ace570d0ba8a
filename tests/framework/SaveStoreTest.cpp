/*
 * Checks saving and loading of whole records by key, against a real database file where
 * persistence matters. SaveStore is called without naming a store; it works on the one given to
 * the running runtime, which is why a SavedGame must be alive around the calls. A save is visible
 * at once, is committed when the frame ends, and is read back after a relaunch to prove that it
 * reached the file. Records that can't be decoded move to quarantine, and the key then counts as
 * absent.
 */
#include "framework/SaveStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/TestRecords.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

namespace {

using framework::SaveStore;
using record_test::Data_全部存储数据;
using record_test::装备品质;

// The game as the app runs it: a runtime over a real save file, committing at
// the end of every frame; relaunch() quits and starts again from the file.
class SavedGame {
 public:
  SavedGame() { launch(); }
  ~SavedGame() { quit(); }

  // Steps the manual clock by a thirtieth of a second and runs one frame, whose end hook commits
  // what was saved since the last one.
  void frame() {
    clock_.advance(1.0 / 30);
    runtime_->frame();
  }
  void relaunch() {
    quit();
    launch();
  }
  store::SqliteStore& store() { return *store_; }

 private:
  // The store has to exist first, because the runtime is handed plain pointers to it and does not
  // own it.
  void launch() {
    store_ = std::make_unique<store::SqliteStore>(folder_.saveFile());
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeServices{
        .clock = &clock_, .records = store_.get(), .preferences = store_.get()});
    runtime_->addEndOfFrameHook([this] { store_->commit(); });
  }
  // Takes things down in the reverse order of launch: pending writes are flushed, then the runtime
  // goes while the store it points to is still there, and the store last.
  void quit() {
    if (store_) store_->flush();
    runtime_.reset();
    store_.reset();
  }

  // Kept across relaunches, so the next store opens the same file; declared first, it is also
  // destroyed last.
  StoreTestFolder folder_;
  engine::ManualClock clock_;
  std::unique_ptr<store::SqliteStore> store_;
  std::unique_ptr<engine::Runtime> runtime_;
};

std::vector<std::string> keysInOrder(const framework::Json& object) {
  std::vector<std::string> keys;
  for (auto entry = object.begin(); entry != object.end(); ++entry)
    keys.push_back(entry.key());
  return keys;
}

TEST(SaveStore, RecordWithEveryFieldKindRoundTripsThroughTheSaveFile) {
  SavedGame game;
  const std::string expected = framework::encodeJsonText(record_test::filledRecord());
  EXPECT_FALSE(SaveStore::keyExists("全部数据"));

  SaveStore::save("全部数据", record_test::filledRecord());
  EXPECT_TRUE(SaveStore::keyExists("全部数据"));
  EXPECT_EQ(framework::encodeJsonText(SaveStore::load<Data_全部存储数据>("全部数据")), expected)
      << "a load in the same frame sees the save";

  game.frame();
  // Saving opened no transaction of its own that was counted separately: the save and the frame's
  // commit add up to one.
  EXPECT_EQ(game.store().stats().transactions, 1u);
  game.relaunch();

  ASSERT_TRUE(SaveStore::keyExists("全部数据"));
  const auto loaded = SaveStore::load<Data_全部存储数据>("全部数据");
  EXPECT_EQ(framework::encodeJsonText(loaded), expected);
  EXPECT_EQ(loaded.经验值.Value(), 990);
  EXPECT_EQ(loaded.装备.at(1).品质, 装备品质::仙阶);

  // The file holds readable JSON in the record's own field order.
  const auto stored = game.store().read("全部数据");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, expected);
  const auto json = framework::Json::parse(*stored);
  EXPECT_EQ(
      keysInOrder(json),
      (std::vector<std::string>{
          "开启", "小",   "字节",   "短",   "无符号短", "整",       "无符号整", "大",   "巨",
          "浮",   "双",   "名字",   "品质", "经验值",   "倍率",     "已领取",   "列表", "装备",
          "属性", "加成", "兑换码", "仓库", "可选数",   "备用装备", "武器"}));
  EXPECT_EQ(keysInOrder(json["武器"]), (std::vector<std::string>{"名字", "品质", "等级", "属性"}));
}

TEST(SaveStore, AbsentRecordGivesDefaultsWithoutQuarantine) {
  SavedGame game;
  EXPECT_EQ(SaveStore::tryLoad<Data_全部存储数据>("玩家数据"), std::nullopt);
  EXPECT_EQ(SaveStore::load<Data_全部存储数据>("玩家数据").名字, "无名");
  EXPECT_TRUE(game.store().quarantined().empty());
}

TEST(SaveStore, UndecodableRecordStartsFromDefaultsAndItsBytesAreKept) {
  struct Case {
    std::string bytes;
    std::string reasonStart;
  };
  // The second entry passes its length, 10, because it holds a zero byte that would otherwise end
  // the string: three escaped bytes and seven letters.
  const std::vector<Case> cases = {
      {R"({"经验值":12,"名字":)", "invalid JSON: "},
      {std::string("\xff\xfe\x00garbage", 10), "invalid JSON: "},
      {R"({"经验值":"很多"})", R"(经验值: expected an integer, found string "很多")"},
      {R"({"装备":[{"名字":"铁剑"},{"品质":"紫阶"}]})", "装备[1].品质: unknown value 紫阶"},
      {R"(["not","a","record"])", "expected an object, found an array"},
  };
  SavedGame game;
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.reasonStart);
    // Writes through the store itself, since SaveStore would encode a proper record. The frame and
    // relaunch below make the load read these bytes from the file.
    game.store().write("玩家数据", entry.bytes);
    game.frame();
    game.relaunch();

    ASSERT_TRUE(SaveStore::keyExists("玩家数据"));
    const auto loaded = SaveStore::load<Data_全部存储数据>("玩家数据");
    EXPECT_EQ(framework::encodeJsonText(loaded), framework::encodeJsonText(Data_全部存储数据{}));
    EXPECT_FALSE(SaveStore::keyExists("玩家数据"))
        << "the system starts from defaults next time too";
    EXPECT_EQ(SaveStore::tryLoad<Data_全部存储数据>("玩家数据"), std::nullopt);

    // No frame runs between the failed load and this relaunch, so the quarantined entry has to
    // last without an end-of-frame commit.
    game.relaunch();
    const auto kept = game.store().quarantined();
    ASSERT_FALSE(kept.empty());
    // The same game serves all cases, so the quarantine grows by one each round and the newest
    // entry is at the back. Entries under the same key do not replace each other, which the count
    // of five after the loop confirms.
    EXPECT_EQ(kept.back().key, "玩家数据");
    EXPECT_EQ(kept.back().bytes, entry.bytes) << "the bad bytes are kept exactly";
    EXPECT_EQ(kept.back().reason.rfind(entry.reasonStart, 0), 0u) << kept.back().reason;
  }
  EXPECT_EQ(game.store().quarantined().size(), cases.size());

  // The system's next save is a normal record again.
  SaveStore::save("玩家数据", record_test::filledRecord());
  game.frame();
  game.relaunch();
  EXPECT_EQ(SaveStore::tryLoad<Data_全部存储数据>("玩家数据").value().名字,
            record_test::filledRecord().名字);
}

TEST(SaveStore, WithoutAStoreNothingIsKeptAndNothingBreaks) {
  engine::ManualClock clock;
  {
    // This runtime has a clock but no record store. Closing the scope then removes the runtime
    // too, so the calls after it cover the second situation, with no runtime at all.
    engine::Runtime runtime({.clock = &clock});
    SaveStore::save("货币数据", record_test::filledRecord());
    SaveStore::save("货币数据", record_test::filledRecord());
    EXPECT_FALSE(SaveStore::keyExists("货币数据"));
    EXPECT_EQ(SaveStore::tryLoad<Data_全部存储数据>("货币数据"), std::nullopt);
    EXPECT_EQ(SaveStore::load<Data_全部存储数据>("货币数据").名字, "无名");
  }
  ASSERT_EQ(engine::Runtime::currentOrNull(), nullptr);
  SaveStore::save("货币数据", record_test::filledRecord());
  EXPECT_FALSE(SaveStore::keyExists("货币数据"));
}

}  // namespace
