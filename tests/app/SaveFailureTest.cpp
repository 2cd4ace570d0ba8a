// The real executable on a save it cannot write, on a save another copy holds, and
// stopped by a signal: the player and the exit status say what happened.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// SDL's offscreen driver, asked for by name, shows the box as a real window nobody can click:
// it waits for a tap that never comes, as on a display nobody looks at. A stop signal still
// ends the game, with its status.
TEST(SaveFailure, AStartFailureBoxEndsOnAStopSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    SaveFolder save;
    testing_support::ChildProcess first({XIANTU_BINARY, "--headless", "--set", "timeServer=\"\"",
                                         "--script", "-", "--data-dir", save.path().string()});
    first.writeLine("windows");
    ASSERT_FALSE(first.readLine().empty()) << "the first copy did not start";
    const std::string folders = save.path().string();
    testing_support::ChildProcess second(
        {"/bin/sh", "-c",
         "exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen XDG_STATE_HOME=" +
             folders + " XDG_CACHE_HOME=" + folders + " ASAN_OPTIONS=detect_leaks=0 " +
             XIANTU_BINARY + " --data-dir " + folders + " 2>&1"});
    const std::string said = second.readLine();
    EXPECT_NE(said.find("another copy of the game is already playing on the save"),
              std::string::npos)
        << said;
    second.sendSignal(signal);
    EXPECT_EQ(second.waitForExitWithin(std::chrono::seconds(30)), 128 + signal)
        << "the box did not end on the signal";
  }
}

// Where only a driver that shows nothing comes up (no X server, no Wayland), the window says
// there is no display and the game exits: no box is shown where nobody can see it.
TEST(SaveFailure, WithNoDisplayAWindowedStartSaysSoAndExits) {
  SaveFolder save;
  const std::string folders = save.path().string();
  testing_support::ChildProcess game(
      {"/bin/sh", "-c",
       "exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + folders +
           " XDG_STATE_HOME=" + folders + " XDG_CACHE_HOME=" + folders +
           " ASAN_OPTIONS=detect_leaks=0 " + XIANTU_BINARY + " --data-dir " + folders + " 2>&1"});
  EXPECT_EQ(game.waitForExitWithin(std::chrono::seconds(30)), 1) << "it did not exit";
  std::string out;
  for (std::string line = game.readLine(std::chrono::seconds(1)); !line.empty();
       line = game.readLine(std::chrono::seconds(1)))
    out += line + "\n";
  EXPECT_NE(out.find("no display found"), std::string::npos) << out;
}

TEST(SaveFailure, EveryStopSignalSavesEveryRecordAndExits) {
  const struct {
    int signal;
    bool windowed;
  } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGQUIT, false},
               {SIGUSR1, false}, {SIGHUP, true},  {SIGTERM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.windowed ? "the window, signal " : "headless, signal ") +
                 std::to_string(c.signal));
    SaveFolder save;
    // The window keeps its placement and caches in the user's folders: here, the save's.
    const std::string folders = save.path().string();
    std::vector<std::string> command = {"/usr/bin/env", "XDG_STATE_HOME=" + folders,
                                        "XDG_CACHE_HOME=" + folders, "XDG_CONFIG_HOME=" + folders,
                                        // SDL's dummy display keeps a few bytes to the end,
                                        // which the leak check would make an exit of 1.
                                        "ASAN_OPTIONS=detect_leaks=0", XIANTU_BINARY, "--set",
                                        "timeServer=\"\""};
    if (c.windowed) {
      // Straight on the main screen, whose systems hold the records looked at below.
      command.insert(command.end(), {"--set", "debug.firstScene=\"Main\""});
    } else {
      command.insert(command.end(), {"--headless", "--script", "-"});
    }
    command.insert(command.end(), {"--data-dir", save.path().string()});
    testing_support::ChildProcess game(command);
    if (c.windowed) {
      // The save is opened after the handler is in place: from then on a signal saves.
      for (int waited = 0; waited < 600 && !fs::exists(save.path() / "save.db"); ++waited)
        ::usleep(50'000);
    } else {
      game.writeLine("windows");
      ASSERT_FALSE(game.readLine().empty());
    }
    game.sendSignal(c.signal);
    EXPECT_EQ(game.waitForExit(), 128 + c.signal);
    store::SqliteStore stored(save.path() / "save.db");
    // Only the save at the end writes the records nothing changed, such as the pet's.
    EXPECT_TRUE(stored.read("宠物数据").has_value());
    EXPECT_TRUE(stored.read("货币数据").has_value());
  }
}

TEST(SaveFailure, AFailedLastSaveOfAnAutoplayExitsWithOne) {
  SaveFolder save;
  ASSERT_EQ(runGame(save.headless("--simulate 1")).status, 0);
  // No file may grow past 64 KB: the log fills, then every commit fails as on a full disk.
  const auto outcome =
      runGame(save.headless("--simulate 1800 --autoplay"), "trap '' XFSZ; ulimit -f 128; ");
  EXPECT_EQ(outcome.status, 1) << outcome.out.substr(0, 2000);
  EXPECT_NE(outcome.out.find("the save could not be written"), std::string::npos);
}

TEST(SaveFailure, ASaveOnAFullDiskSaysTheDiskIsFull) {
  SaveFolder save;
  // A small file system of its own, filled up after a first run: only where mounting is
  // allowed (a private mount namespace, as root).
  const fs::path disk = save.path() / "disk";
  fs::create_directories(disk);
  // The game is the script's first argument.
  const std::string game =
      "\"$1\" --headless --seed 3 --set 'timeServer=\"\"' --data-dir " + disk.string() + "/d ";
  std::ofstream(save.path() / "full.sh")
      << "mount -t tmpfs -o size=1m tmpfs " << disk.string() << " || exit 77\n"
      << game << "--simulate 1 >/dev/null 2>&1 || exit 78\n"
      << "dd if=/dev/zero of=" << disk.string() << "/fill bs=4k 2>/dev/null\n"
      << game << "--simulate 60\n";
  const auto run = runGame("", "unshare -m sh " + (save.path() / "full.sh").string());
  if (run.status == 77 || run.out.starts_with("unshare:"))
    GTEST_SKIP() << "no file system can be mounted here: " << run.out;
  ASSERT_NE(run.status, 78) << run.out;
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("the disk is full"), std::string::npos) << run.out;
}

TEST(SaveFailure, ASaveFolderMovedAwayWhileTheGamePlaysIsWrittenAnewAndTold) {
  SaveFolder save;
  const fs::path data = save.path() / "data";
  testing_support::ChildProcess game({XIANTU_BINARY, "--headless", "--set", "timeServer=\"\"",
                                      "--script", "-", "--data-dir", data.string()});
  game.writeLine("advance 2");
  game.writeLine("windows");
  ASSERT_FALSE(game.readLine().empty());
  fs::rename(data, save.path() / "moved");
  game.writeLine("advance 5");
  game.writeLine("dump InformationBoxWindow.f_text_conter");
  const std::string told = game.readLine();
  EXPECT_NE(told.find("重新写入"), std::string::npos) << told;
  game.sendSignal(SIGTERM);
  EXPECT_EQ(game.waitForExit(), 128 + SIGTERM);
  store::SqliteStore stored(data / "save.db");
  EXPECT_TRUE(stored.read("宠物数据").has_value());
  EXPECT_TRUE(stored.read("货币数据").has_value());
}

}  // namespace
