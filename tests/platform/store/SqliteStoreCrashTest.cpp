#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/RecordJson.h"
#include "helpers/CrashRecords.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestFolder.h"

extern char** environ;

namespace {

using namespace crash_test;

// crash_writer running as a real child process, its stdin and stdout on pipes.
class CrashWriter {
 public:
  CrashWriter(const std::filesystem::path& saveFile, int round) {
    int channel[2];
    int orders[2];
    if (pipe(channel) != 0 || pipe(orders) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, orders[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, orders[1]);
    const std::string program = std::string(XIANTU_TEST_HELPERS_DIR) + "/crash_writer";
    const std::string file = saveFile.string();
    const std::string roundText = std::to_string(round);
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()),
                                    const_cast<char*>(file.c_str()),
                                    const_cast<char*>(roundText.c_str()), nullptr};
    const int failed =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    close(orders[0]);
    output_ = channel[0];
    input_ = orders[1];
    if (failed != 0) throw std::runtime_error("cannot start " + program);
  }
  CrashWriter(const CrashWriter&) = delete;
  CrashWriter& operator=(const CrashWriter&) = delete;
  ~CrashWriter() {
    if (pid_ > 0) killNow();
    close(output_);
    close(input_);
  }

  void tellToGoOn() {
    const char line[] = "go\n";
    if (write(input_, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1)) {
      ADD_FAILURE() << "the writer is not listening";
    }
  }

  // The next line the child prints, or "" if it printed none in time.
  std::string readLine(std::chrono::seconds timeout = std::chrono::seconds(60)) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char byte = 0;
      if (read(output_, &byte, 1) != 1) return line;  // the child is gone
      if (byte == '\n') return line;
      line += byte;
    }
    return line;
  }

  // SIGKILL, like the system ending the app; returns the signal that ended it.
  int killNow() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int input_ = -1;
};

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
      ASSERT_EQ(writer.readLine(), "flushed");
      if (delay) {
        writer.tellToGoOn();
        ASSERT_EQ(writer.readLine(), "writing");
        std::this_thread::sleep_for(std::chrono::milliseconds(*delay));
      }
      ASSERT_EQ(writer.killNow(), SIGKILL) << "the writer must still be running when killed";
    }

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
      EXPECT_EQ(counter.帧, 0);
    }
    for (int frame = 1; frame <= counter.帧; ++frame) {
      for (const char half : {'A', 'B'}) {
        const auto text = reopened.read(batchKey(round, frame, half));
        ASSERT_TRUE(text.has_value()) << batchKey(round, frame, half);
        EXPECT_EQ(framework::decodeJsonText<std::string>(*text).value, batchContent(frame));
      }
    }
    EXPECT_FALSE(reopened.contains(batchKey(round, counter.帧 + 1, 'A')));
    EXPECT_FALSE(reopened.contains(batchKey(round, counter.帧 + 1, 'B')));
  }
}

}  // namespace
