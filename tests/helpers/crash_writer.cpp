// Child process of the save-file crash test: saves and flushes a set of
// records, says "flushed" on stdout and waits for a line on stdin; then keeps
// saving (one commit a frame, a flush now and then) until the parent kills it.
//
//   crash_writer SAVE_FILE ROUND

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "CrashRecords.h"
#include "framework/SaveStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SqliteStore.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: crash_writer SAVE_FILE ROUND\n");
    return 2;
  }
  const int round = std::atoi(argv[2]);
  store::SqliteStore saveFile(argv[1]);
  engine::ManualClock clock;
  engine::Runtime runtime({.clock = &clock, .records = &saveFile, .preferences = &saveFile});
  runtime.addEndOfFrameHook([&] { saveFile.commit(); });

  using namespace crash_test;
  for (int index = 0; index < kFlushedRecords; ++index) {
    framework::SaveStore::save(flushedKey(index),
                               Data_已存记录{round, index, flushedContent(round, index)});
  }
  framework::SaveStore::save("计数", Data_计数记录{round, 0});
  saveFile.setInt("轮次", round);
  saveFile.flush();
  std::printf("flushed\n");
  std::fflush(stdout);
  // Nothing else is written until the parent says so: a kill now finds only what flush() kept.
  char go[8];
  if (!std::fgets(go, sizeof go, stdin)) return 0;

  // Bounded, and ends with its parent, so a failed test leaves no writer filling the disk.
  const pid_t parent = getppid();
  for (int frame = 1; frame <= 20000 && getppid() == parent; ++frame) {
    framework::SaveStore::save("计数", Data_计数记录{round, frame});
    framework::SaveStore::save(batchKey(round, frame, 'A'), batchContent(frame));
    framework::SaveStore::save(batchKey(round, frame, 'B'), batchContent(frame));
    clock.advance(1.0 / 60);
    runtime.frame();
    if (frame % 25 == 0) saveFile.flush();
    if (frame == 1) {
      std::printf("writing\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
