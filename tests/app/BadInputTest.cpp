// The real executable meets bad input: broken settings and packages, bad setting keys,
// scripts it cannot run. Each ends with a clear message and exit status 2, never an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/SqliteStore.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runGame;

// A temp folder with a copy of the assets (to damage) and a data folder.
class GameFolder {
 public:
  GameFolder() {
    static int next = 0;
    root_ = fs::temp_directory_path() /
            ("xiantu-bad-input-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "config" / "xiantu");
  }
  ~GameFolder() { fs::remove_all(root_); }
  fs::path assets() {
    if (!fs::exists(root_ / "assets"))
      fs::copy(XIANTU_SOURCE_ASSETS, root_ / "assets", fs::copy_options::recursive);
    return root_ / "assets";
  }
  fs::path data() const { return root_ / "data"; }
  fs::path configFile() const { return root_ / "config" / "xiantu" / "settings.json"; }
  // The environment for the run: the player's settings here, the assets copy when made.
  std::string environment() const {
    std::string prefix = "XDG_CONFIG_HOME=" + (root_ / "config").string();
    if (fs::exists(root_ / "assets")) prefix += " XIANTU_ASSETS=" + (root_ / "assets").string();
    return prefix;
  }
  std::string headless(const std::string& more = "--simulate 0") const {
    return "--headless --set timeServer='\"\"' " + more + " --data-dir " + data().string();
  }
  // --export or --import of `file` on the data folder.
  std::string transfer(const std::string& option, const fs::path& file) const {
    return option + " " + file.string() + " --data-dir " + data().string();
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
      {"ads.fill.x=1", "'ads.fill.x' names no setting"},
      {"secrets.abc=1", "'secrets.abc' names no setting"},
      {"secrets=1", "'secrets' names no setting"},
      {"a..b=1", "has an empty part"},
      {"a~b=1", "may hold only letters, digits"},
      {"x=1", "'x' names no setting"},
      {"nosuch.key=1", "'nosuch.key' names no setting"},
      {"ads.nosuch=1", "'ads.nosuch' names no setting"},
      {"ads=1", "'ads' names no setting"},
  };
  GameFolder game;
  for (const auto& c : cases) {
    const auto run = runGame(game.headless() + " --set " + c.assignment, game.environment());
    EXPECT_EQ(run.status, 2) << c.assignment << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

TEST(BadInput, SettingValuesOfTheWrongKindOrOutOfRangeAreRefusedWithWhatIsAllowed) {
  const struct {
    const char* assignment;
    const char* allowed;  // empty: the value is taken
  } cases[] = {
      {"frameCap=abc", "a whole number from 1 to 240"},
      {"frameCap=-1", "a whole number from 1 to 240"},
      {"frameCap=0", "a whole number from 1 to 240"},
      {"frameCap=2147483648", "a whole number from 1 to 240"},
      {"frameCap=1e9", "a whole number from 1 to 240"},
      {"frameCap=1000000000", "a whole number from 1 to 240"},
      {"frameCap=30.5", "a whole number from 1 to 240"},
      {"ads.videoSeconds=-5", "a number from 1 to 3600"},
      {"ads.videoSeconds=nan", "a number from 1 to 3600"},
      {"ads.videoSeconds=1e400", "a number from 1 to 3600"},
      {"ads.fill=yes", "true or false"},
      {"ads.failure=sometimes", "one of none load playback close"},
      {"equipment.属性基础值_攻击力_范围=[20,10]", "[low, high], two whole numbers"},
      {"player.战力除数=0", "a whole number from 1 to 1000000"},
      {"frameCap=60", ""},
      {"ads.videoSeconds=2.5", ""},
      {"ads.failure=load", ""},
      {"redeemCodes.first=520131", ""},
      {"equipment.属性基础值_攻击力_范围=[10,20]", ""},
  };
  GameFolder game;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    const auto run = runGame(game.headless() + " --set '" + c.assignment + "'", game.environment());
    if (std::string(c.allowed).empty()) {
      EXPECT_EQ(run.status, 0) << run.out;
      continue;
    }
    const std::string assignment = c.assignment;
    const std::string key = assignment.substr(0, assignment.find('='));
    const std::string value = assignment.substr(assignment.find('=') + 1);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(
        run.out.find("setting '" + key + "' cannot be '" + value + "'; allowed: " + c.allowed),
        std::string::npos)
        << run.out;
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

void storeRecord(const GameFolder& game, const std::string& key, const std::string& text) {
  store::SqliteStore save(store::SqliteStore::fileIn(game.data()));
  save.write(key, text);
  save.flush();
}

std::string nestedArrays(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

std::string nestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += R"({"a":)";
  text += "1";
  text += std::string(static_cast<std::size_t>(depth), '}');
  return text;
}

std::string exportOf(const std::string& record) {
  return R"({"format": "xiantu-save", "version": 1, "records": {"货币数据": )" + record + "}}";
}

TEST(BadInput, DeeplyNestedJsonIsRefusedAsBadInputWhereverItComesFrom) {
  const struct {
    const char* name;
    std::function<std::string(const GameFolder&)> prepare;  // the run's arguments
    int status;
    std::vector<std::string> message;
  } cases[] = {
      {"the player's settings: 60,000 nested objects",
       [](const GameFolder& game) {
         writeText(game.configFile(), nestedObjects(60'000));
         return game.headless();
       },
       2,
       {"settings.json", "nest deeper than 100 levels"}},
      {"a --set value of 50,000 nested arrays",
       [](const GameFolder& game) {
         return game.headless("--simulate 0 --set frameCap=" + nestedArrays(50'000));
       },
       2,
       {"setting 'frameCap' cannot be '[[[", "a whole number"}},
      {"an import file with a record of 50,000 nested arrays",
       [](const GameFolder& game) {
         writeText(game.root() / "in.json", exportOf(nestedArrays(50'000)));
         return game.transfer("--import", game.root() / "in.json");
       },
       2,
       {"import refused", "nest deeper than 102 levels"}},
      {"an import whose record nests as deep as a record may is read",
       [](const GameFolder& game) {
         writeText(game.root() / "in.json",
                   exportOf(R"({"能量数量":1,"灵石数量":2,"深":)" + nestedArrays(99) + "}"));
         return game.transfer("--import", game.root() / "in.json");
       },
       0,
       {"imported 1 records"}},
      {"an export of a save holding a record of 50,000 nested arrays",
       [](const GameFolder& game) {
         storeRecord(game, "货币数据", nestedArrays(50'000));
         return game.transfer("--export", game.root() / "out.json");
       },
       0,
       {"record 货币数据 is not JSON", "nest deeper than 100 levels"}},
      {"the driver's record of 50,000 nested arrays",
       [](const GameFolder& game) {
         storeRecord(game, "不属于谁", nestedArrays(50'000));
         writeText(game.root() / "script", "record 不属于谁\n");
         return game.headless("--script " + (game.root() / "script").string());
       },
       2,
       {"not readable JSON", "nest deeper than 100 levels"}},
      {"a start with a record of 50,000 nested arrays",
       [](const GameFolder& game) {
         storeRecord(game, "货币数据", R"({"能量数量":)" + nestedArrays(50'000) + "}");
         return game.headless();
       },
       0,
       {"record 货币数据 could not be read", "nest deeper than 100 levels"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game;
    const auto run = runGame(c.prepare(game), game.environment());
    EXPECT_EQ(run.status, c.status) << run.out.substr(0, 3000);
    for (const std::string& part : c.message)
      EXPECT_NE(run.out.find(part), std::string::npos) << part << " in " << run.out.substr(0, 3000);
  }
}

TEST(BadInput, AnImportFileLargerThan64MegabytesIsRefusedBeforeItIsRead) {
  GameFolder game;
  {
    std::ofstream big(game.root() / "big.json", std::ios::binary);
    big << exportOf("{}");
    big.seekp((std::streamoff{64} << 20) + 1);
    big << ' ';
  }
  for (const std::string& file : {(game.root() / "big.json").string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(file);
    const auto run = runGame(game.transfer("--import", file), game.environment());
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("larger than 64 MB"), std::string::npos) << run.out;
  }
}

}  // namespace
