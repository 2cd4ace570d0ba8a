/*
 * Kills a writer process at chosen moments and reopens its save file, checking that flushed
 * records survive and that a later frame's commit is there entirely or not at all. Parent and
 * child keep in step through text lines: the child reports "flushed", may be told "go", reports
 * "writing" and is then killed. All rounds share one file, and the round number in keys and
 * records tells new data from what earlier rounds left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/RecordJson.h"
#include "helpers/CrashRecords.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"
#include "support/ChildProcess.h"

namespace {

using namespace crash_test;

// crash_writer as a real child process.
class CrashWriter : public testing_support::ChildProcess {
 public:
  CrashWriter(const std::filesystem::path& saveFile, int round)
      : ChildProcess({std::string(XIANTU_TEST_HELPERS_DIR) + "/crash_writer", saveFile.string(),
                      std::to_string(round)}) {}
  void tellToGoOn() { writeLine("go"); }
};

// A missing or damaged record is reported without ending the test. The default value returned then
// lets the caller's other checks run and report too.
template <class T>
T decodeStored(store::SqliteStore& store, const std::string& key) {
  const auto text = store.read(key);
  if (!text) {
    ADD_FAILURE() << "record " << key << " is missing";
    return T{};
  }
  const auto decoded = framework::decodeJsonText<T>(*text);
  if (!decoded) ADD_FAILURE() << "record " << key << " is damaged: " << decoded.error;
  return decoded ? *decoded.value : T{};
}

TEST(SqliteStoreCrash, KillNineAfterFlushLosesNothingAndLeavesAGoodFile) {
  StoreTestFolder folder;
  // Killed right after the flush (no delay), then at many moments while it
  // writes on, so that some kills land inside a commit; every round starts
  // from the file the last kill left.
  const std::optional<int> delaysInMilliseconds[] = {
      std::nullopt, 0, 3, 7, 12, 20, 30, 45, 60, 80, 110, 150, 200, std::nullopt};
  int round = 0;
  for (const std::optional<int> delay : delaysInMilliseconds) {
    ++round;
    SCOPED_TRACE("round " + std::to_string(round) + ", killed " +
                 (delay ? std::to_string(*delay) + " ms into writing" : "after the flush"));
    {
      CrashWriter writer(folder.saveFile(), round);
      // Waiting for this line guarantees that the flush is finished before any kill.
      ASSERT_EQ(writer.readLine(), "flushed");
      if (delay) {
        writer.tellToGoOn();
        ASSERT_EQ(writer.readLine(), "writing");
        // The delay counts from the "writing" line, so the time the process took to start doesn't
        // shift the moment of the kill.
        std::this_thread::sleep_for(std::chrono::milliseconds(*delay));
      }
      // The result must be the signal itself; a writer that had already exited by itself would
      // prove nothing about a crash.
      ASSERT_EQ(writer.killNow(), SIGKILL) << "the writer must still be running when killed";
    }

    // Opened only after the writer's block has ended, so the store meets the file as the kill left
    // it.
    store::SqliteStore reopened(folder.saveFile());
    ASSERT_FALSE(reopened.movedAside().has_value()) << "a killed writer never leaves a bad file";
    EXPECT_EQ(reopened.checkIntegrity(), "ok");
    EXPECT_EQ(reopened.getInt("轮次"), round);
    for (int index = 0; index < kFlushedRecords; ++index) {
      const auto record = decodeStored<Data_已存记录>(reopened, flushedKey(index));
      EXPECT_EQ(record.轮次, round);
      EXPECT_EQ(record.序号, index);
      EXPECT_EQ(record.内容, flushedContent(round, index));
    }

    // Each frame's commit is all or nothing: the counter and its batch travel together.
    const auto counter = decodeStored<Data_计数记录>(reopened, "计数");
    EXPECT_EQ(counter.轮次, round);
    if (delay) {
      EXPECT_GE(counter.帧, 1) << "the writer committed its first frame before saying so";
    } else {
      // Without "go" the writer never starts its frames, so the counter keeps its starting value.
      EXPECT_EQ(counter.帧, 0);
    }
    // A counter of 5 requires halves A and B of frames 1 to 5, ten records in all.
    for (int frame = 1; frame <= counter.帧; ++frame) {
      for (const char half : {'A', 'B'}) {
        const auto text = reopened.read(batchKey(round, frame, half));
        ASSERT_TRUE(text.has_value()) << batchKey(round, frame, half);
        EXPECT_EQ(framework::decodeJsonText<std::string>(*text).value, batchContent(frame));
      }
    }
    // A half of the next frame without its counter would mean that a commit was split.
    EXPECT_FALSE(reopened.contains(batchKey(round, counter.帧 + 1, 'A')));
    EXPECT_FALSE(reopened.contains(batchKey(round, counter.帧 + 1, 'B')));
  }
}

}  // namespace
