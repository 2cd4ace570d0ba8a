// The real executable meets bad input: broken settings and packages, bad setting keys,
// scripts it cannot run. Each ends with a clear message and exit status 2, never an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;

// A temp folder with a copy of the assets (to damage) and a data folder.
class GameFolder {
 public:
  GameFolder() {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for folders within one process.
    static int next = 0;
    root_ = fs::temp_directory_path() /
            ("xiantu-bad-input-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    // A process that died early may have left a folder under the same id, and its files would leak
    // into this run.
    fs::remove_all(root_);
    fs::create_directories(root_ / "config" / "xiantu");
  }
  ~GameFolder() { fs::remove_all(root_); }
  fs::path assets() {
    // Copied on first use, since the assets are needed only by cases that damage or replace them.
    // Later calls return the same copy with its damage intact.
    if (!fs::exists(root_ / "assets"))
      fs::copy(XIANTU_SOURCE_ASSETS, root_ / "assets", fs::copy_options::recursive);
    return root_ / "assets";
  }
  fs::path data() const { return root_ / "data"; }
  fs::path configFile() const { return root_ / "config" / "xiantu" / "settings.json"; }
  // The environment for the run: the player's settings here, the assets copy when made.
  std::string environment() const {
    std::string prefix = "XDG_CONFIG_HOME=" + (root_ / "config").string();
    // Without a copy the variable is left out, and the game finds its assets in its usual way.
    if (fs::exists(root_ / "assets")) prefix += " XIANTU_ASSETS=" + (root_ / "assets").string();
    return prefix;
  }
  std::string headless(const std::string& more = "--simulate 0") const {
    // `more` replaces the default "--simulate 0" instead of adding to it, so a caller that passes
    // a script runs without that option.
    return "--headless --set timeServer='\"\"' " + more + " --data-dir " + data().string();
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void editJson(const fs::path& file, const std::function<void(nlohmann::ordered_json&)>& edit) {
  std::ifstream in(file);
  // The ordered variant keeps the keys in file order, so the edit is the sole change to the
  // content apart from the layout.
  auto json = nlohmann::ordered_json::parse(in);
  edit(json);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game reads it.
  std::ofstream(file, std::ios::trunc) << json.dump(2);
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(BadInput, BrokenSettingsAndPackagesEndWithTheirFileAndStatusTwo) {
  const struct {
    const char* name;
    std::function<void(GameFolder&)> damage;
    // Every part has to appear in the output. An empty list marks the case that must run and end
    // with status 0.
    std::vector<std::string> message;
  } cases[] = {
      {"a number too large for a double in the player's settings",
       [](GameFolder& game) { writeText(game.configFile(), R"({"frameCap": 1e400})"); },
       {"settings.json", "number overflow"}},
      {"a number too large for a double in a package item",
       [](GameFolder& game) {
         // 1e400 is valid JSON syntax but lies beyond the largest double, about 1.8e308, so it is
         // the conversion that fails.
         const fs::path item = game.assets() / "ui" / "Main" / "Button_加号.json";
         writeText(item, R"({"name": "Button_加号", "id": "wke2k", "kind": "button",
                             "size": [1e400, 56]})");
       },
       {"Button_加号.json", "not valid JSON", "number overflow"}},
      {"a bound child missing from the package",
       [](GameFolder& game) {
         editJson(game.assets() / "ui" / "Main" / "Window_突破.json", [](auto& item) {
           auto& children = item["children"];
           for (auto child = children.begin(); child != children.end(); ++child) {
             if ((*child)["name"] == "btn_突破") {
               // Erasing invalidates the loop's iterator, so the loop has to end here.
               children.erase(child);
               break;
             }
           }
         });
       },
       {"Window_突破.json", "btn_突破", "missing or moved"}},
      {"nothing damaged: the copy itself runs",
       [](GameFolder& game) {
         // Called for its side effect: once the copy exists, environment() points the game at it.
         // This shows that the failures above come from the damage and not from copying.
         game.assets();
         writeText(game.configFile(), R"({"frameCap": 30})");
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that no damage carries over into the next.
    GameFolder game;
    c.damage(game);
    const auto run = runGame(game.headless(), game.environment());
    if (c.message.empty()) {
      EXPECT_EQ(run.status, 0) << run.out;  // the control case: a good change runs
      continue;
    }
    EXPECT_EQ(run.status, 2) << run.out;
    for (const std::string& part : c.message)
      EXPECT_NE(run.out.find(part), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Aborted"), std::string::npos) << run.out;
  }
}

TEST(BadInput, SettingKeysThatNameNoSettingAreRefusedWithStatusTwo) {
  const struct {
    const char* assignment;
    const char* message;
  } cases[] = {
      {"ads.fill.x=1", "ads.fill holds a boolean, not a group of settings"},
      {"secrets.abc=1", "secrets holds an array, not a group of settings"},
      {"secrets.99999999=1", "secrets holds an array, not a group of settings"},
      {"a..b=1", "has an empty part"},
      {"a~b=1", "may hold only letters, digits"},
  };
  // One folder serves all cases, because they differ in the command line and damage no files.
  GameFolder game;
  for (const auto& c : cases) {
    // The assignment goes into the shell command unquoted; a case with spaces or shell characters
    // would need quotes of its own.
    const auto run = runGame(game.headless() + " --set " + c.assignment, game.environment());
    EXPECT_EQ(run.status, 2) << c.assignment << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

TEST(BadInput, ScriptsTheDriverCannotRunAreRefusedWithStatusTwo) {
  // Declared before the cases because the first one uses its root folder as the script path.
  GameFolder game;
  const struct {
    const char* name;
    std::string script;
    const char* message;
  } cases[] = {
      {"a folder", game.root().string(), "is a folder, not a file"},
      {"an endless input", "/dev/zero", "script line 1: the script holds a zero byte"},
  };
  for (const auto& c : cases) {
    const auto run = runGame(game.headless("--script " + c.script), game.environment());
    EXPECT_EQ(run.status, 2) << c.name << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
  // A line that never ends is refused once it is longer than any command.
  const auto endless = runGame(game.headless("--script -"),
                               "tr '\\0' x < /dev/zero | head -c 100000 | " + game.environment());
  // The environment string stands in front of the executable, so the pipe before it feeds the
  // game's standard input: 100000 bytes without a line end, far over the limit of 4096. A
  // pipeline's status is that of its last command, here the game.
  EXPECT_EQ(endless.status, 2) << endless.out;
  EXPECT_NE(endless.out.find("script line 1: line longer than 4096 bytes"), std::string::npos)
      << endless.out;
}

}  // namespace
