// The real executable on a save it cannot write, on a save another copy holds, and
// stopped by a signal: the player and the exit status say what happened.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SqliteStore.h"
#include "support/ChildProcess.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;

class SaveFolder {
 public:
  SaveFolder() {
    static int next = 0;
    path_ = fs::temp_directory_path() /
            ("xiantu-save-failure-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~SaveFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  std::string headless(const std::string& more) const {
    return "--headless --seed 3 --set timeServer='\"\"' " + more + " --data-dir " + path_.string();
  }

 private:
  fs::path path_;
};

// A script on stdin that plays for a while, then shows the open windows and the message.
constexpr const char* kPlayAndShowScript =
    "printf 'advance 30\\nwindows\\ndump InformationBoxWindow.f_text_conter\\n' | ";
// The same, then the stored currency: `record` flushes, which on a full disk can make room
// (the log restarts), so it shows what the store holds only where writing stays refused.
constexpr const char* kScriptWithRecord =
    "printf 'advance 30\\nwindows\\ndump InformationBoxWindow.f_text_conter\\nrecord "
    "货币数据\\n' | ";

TEST(SaveFailure, AReadOnlySaveOrAFullDiskIsToldAndTheExitStatusIsOne) {
  const struct {
    const char* name;
    // Makes the save unwritable for the next run: the shell words before the script's pipe
    // and those between the pipe and the executable.
    std::pair<std::string, std::string> (*prepare)(const SaveFolder&);
    const char* script;
  } cases[] = {
      {"a read-only save file",
       [](const SaveFolder& save) -> std::pair<std::string, std::string> {
         fs::permissions(save.path() / "save.db",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         if (::geteuid() != 0) return {"", ""};
         // root writes any file: play as root without its capabilities, whom the missing write
         // bit stops. Another user could not even reach a checkout under /root (mode 700).
         return {"", "setpriv --bounding-set=-all --inh-caps=-all"};
       },
       kScriptWithRecord},
      {"a full disk",
       [](const SaveFolder&) -> std::pair<std::string, std::string> {
         // No file may grow past 64 KB: the log fills, then every commit fails as on a full disk.
         return {"trap '' XFSZ; ulimit -f 128; ", ""};
       },
       kPlayAndShowScript},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFolder save;
    ASSERT_EQ(runGame(save.headless("--simulate 1")).status, 0);
    const auto [before, between] = c.prepare(save);
    const auto run = runGame(save.headless("--script -"), before + c.script + between);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("[\"InformationBoxWindow\"]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("存档无法写入"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the save could not be written"), std::string::npos) << run.out;
    if (c.script != kScriptWithRecord) continue;
    // `record` prints what the file holds, not the state that could not be written.
    fs::permissions(save.path() / "save.db", fs::perms::owner_all);
    store::SqliteStore stored(save.path() / "save.db");
    const auto held = stored.read("货币数据");
    ASSERT_TRUE(held.has_value());
    EXPECT_NE(run.out.find(*held + "\n"), std::string::npos) << *held << "\n" << run.out;
  }
}

TEST(SaveFailure, ASecondCopyOnTheSameSaveSaysSoAndExits) {
  SaveFolder save;
  testing_support::ChildProcess first({XIANTU_BINARY, "--headless", "--set", "timeServer=\"\"",
                                       "--script", "-", "--data-dir", save.path().string()});
  first.writeLine("windows");
  ASSERT_FALSE(first.readLine().empty()) << "the first copy did not start";
  const auto second = runGame(save.headless("--simulate 1"));
  EXPECT_EQ(second.status, 1) << second.out;
  EXPECT_NE(second.out.find("another copy of the game is already playing on the save"),
            std::string::npos)
      << second.out;
  // The lock dies with its process: once the first copy is killed the save is free.
  first.killNow();
  EXPECT_EQ(runGame(save.headless("--simulate 1")).status, 0);
}

// Started from a launcher nobody reads stderr: the second window's copy says it in a box. The
// tests' dummy video driver shows none, and says what it would have shown.
TEST(SaveFailure, ASecondWindowedCopyTellsThePlayerInAMessageBoxAndExitsWithOne) {
  SaveFolder save;
  testing_support::ChildProcess first({XIANTU_BINARY, "--headless", "--set", "timeServer=\"\"",
                                       "--script", "-", "--data-dir", save.path().string()});
  first.writeLine("windows");
  ASSERT_FALSE(first.readLine().empty()) << "the first copy did not start";
  const auto second = runGame("--data-dir " + save.path().string(),
                              "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(second.status, 1) << second.out;
  EXPECT_NE(second.out.find("no message box could be shown (the dummy video driver shows none) "
                            "to say: 已有一个仙途在运行"),
            std::string::npos)
      << second.out;
}

TEST(SaveFailure, SigtermAndSigintSaveEveryRecordAndExit) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    SaveFolder save;
    testing_support::ChildProcess game({XIANTU_BINARY, "--headless", "--set", "timeServer=\"\"",
                                        "--script", "-", "--data-dir", save.path().string()});
    game.writeLine("advance 2");
    game.writeLine("windows");
    ASSERT_FALSE(game.readLine().empty());
    game.sendSignal(signal);
    EXPECT_EQ(game.waitForExit(), 128 + signal);
    store::SqliteStore stored(save.path() / "save.db");
    // Only the save at the end writes the records nothing changed, such as the pet's.
    EXPECT_TRUE(stored.read("宠物数据").has_value());
    EXPECT_TRUE(stored.read("货币数据").has_value());
  }
}

}  // namespace
