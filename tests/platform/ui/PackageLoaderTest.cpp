/*
 * Writes a small package to disk, loads it and checks either the parsed result or the text of the
 * error. The folder helper holds two valid item files as JSON in memory; a test changes them,
 * writes them out and then loads, so an edit made after writing has no effect. The rejecting cases
 * are a table, each row with one way to spoil the package and the message it must bring. They load
 * through the registry, while the other tests call the loader directly.
 */
#include "platform/ui/PackageLoader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/ui/ObjectFactory.h"
#include "platform/ui/PackageRegistry.h"

namespace {

using nlohmann::ordered_json;

// A path built from a char8_t string is read as UTF-8 whatever the narrow encoding is, which the
// Chinese file names need.
std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A small package "Main" in a temporary assets folder: the panel "ui_玩家" and a button.
class PackageFolder {
 public:
  PackageFolder() {
    // The test info is null outside a running test, so the folder can be made only inside a test
    // body.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests are "Name/3"
    // The process id keeps parallel runs apart and the test name keeps tests apart. Two of these
    // objects in one test would share a folder, and the second would delete the first's files.
    root_ = std::filesystem::temp_directory_path() /
            ("xiantu-ui-" + std::to_string(::getpid()) + "-" + test) / "assets";
    // The parent is removed, not just "assets", since the unique name is one level up. This clears
    // what a broken-off run with the same id may have left.
    std::filesystem::remove_all(root_.parent_path());
    std::filesystem::create_directories(folder());
    // The index file is written at once, but the items stay in memory until writeItems() so that a
    // test can spoil them first.
    write("package.json",
          ordered_json{{"name", "Main"}, {"id", "xhsma3ve"}, {"images", {{"灵石", "yrvui"}}}});
    button =
        ordered_json::parse(R"({"name": "按钮", "id": "b0001", "kind": "button", "size": [200, 80],
      "children": [{"name": "title", "kind": "text", "pos": [0, 0], "size": [200, 80]}]})");
    // The order of the children matters: cases address them by index, with 0 the image, 1 the
    // text, 2 the button item and 3 the list. The text is also the transition's target, so
    // renaming it would break a second rule.
    panel = ordered_json::parse(R"({"name": "ui_玩家", "id": "p0001", "binding": "ui_WanJia",
      "kind": "component", "size": [700, 800],
      "controllers": [{"name": "c1", "pages": ["开", "关"]}],
      "children": [
        {"name": "n0", "kind": "image", "pos": [0, 0], "size": [700, 800], "look": {"image": "面板"}},
        {"name": "text_等级", "kind": "text", "pos": [10, 10], "size": [300, 50], "look": {"color": "#ffe9a8"}},
        {"name": "btn_突破", "item": "按钮", "pos": [10, 100], "look": {"title": "突破"}},
        {"name": "list", "kind": "list", "pos": [0, 200], "size": [700, 400], "look": {"defaultItem": "按钮"}}],
      "transitions": [{"name": "战力改变", "tracks": [{"target": "text_等级", "property": "scale",
        "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.2, "value": [1.2, 1.2]}]}]}]})");
  }
  ~PackageFolder() { std::filesystem::remove_all(root_.parent_path()); }

  std::filesystem::path folder() const { return root_ / "ui" / "Main"; }
  const std::filesystem::path& assets() const { return root_; }
  void write(const std::string& file, const ordered_json& data) const {
    writeText(file, data.dump(2));
  }
  void writeText(const std::string& file, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows.
    std::ofstream(folder() / utf8Path(file), std::ios::binary) << text;
  }
  void writeItems() const {
    write("按钮.json", button);
    write("ui_玩家.json", panel);
  }

  ordered_json button;
  ordered_json panel;

 private:
  std::filesystem::path root_;
};

// Loads through a registry as the game does, so messages name "assets/ui/Main/...".
std::string loadError(const PackageFolder& folder) {
  // The registry is declared last and so destroyed first, before the resources and the factory it
  // was given.
  engine::Resources resources(folder.assets());
  ui::ObjectFactory factory;
  ui::PackageRegistry registry(resources, factory);
  try {
    registry.load("ui/Main");
  } catch (const ui::PackageError& error) {
    // Only PackageError becomes text; another exception leaves the function and fails the test.
    return error.what();
  }
  // An accepted package gives an empty string, in which no expected message can be found, so
  // wrongly accepting one fails the case.
  return {};
}

TEST(PackageLoader, ReadsAWellFormedPackage) {
  PackageFolder folder;
  folder.writeItems();
  // The first argument is where the files are, the second the name used for that place in
  // messages.
  const auto package = ui::PackageLoader::load(folder.folder(), "assets/ui/Main");
  EXPECT_EQ(package->name, "Main");
  EXPECT_EQ(package->id, "xhsma3ve");
  const ui::PackageItem* panel = package->item("ui_玩家");
  ASSERT_NE(panel, nullptr);
  // The address joins the package id xhsma3ve and the item id p0001.
  EXPECT_EQ(package->urlOf(*panel), "ui://xhsma3vep0001");
  EXPECT_EQ(package->itemById("b0001")->name, "按钮");
  ASSERT_EQ(panel->children.size(), 4u);
  EXPECT_EQ(panel->children[2].item, "按钮");
  // The file calls it "title", but it is read into the same text field of the look.
  EXPECT_EQ(panel->children[2].look.text, "突破");
  EXPECT_EQ(panel->binding, "ui_WanJia");
  // The duration is the time of the last keyframe.
  EXPECT_DOUBLE_EQ(panel->transitions[0].duration(), 0.2);
}

// One row of the table: a name for the output, a function that edits the package and also writes
// its files, and a part of the message expected.
struct BadFile {
  const char* name;
  std::function<void(PackageFolder&)> spoil;
  const char* message;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

class PackageLoaderRejects : public ::testing::TestWithParam<BadFile> {};

TEST_P(PackageLoaderRejects, NamingTheFileTheItemAndTheField) {
  PackageFolder folder;
  GetParam().spoil(folder);
  const std::string error = loadError(folder);
  // A substring is enough, so a case may leave out the file's path or the end of the message.
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << "got:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackageLoaderRejects,
    ::testing::Values(
        BadFile{
            "UnknownKind",
            [](PackageFolder& f) {
              f.panel["children"][3]["kind"] = "lable";
              f.writeItems();
            },
            "assets/ui/Main/ui_玩家.json: item ui_玩家: children[3].kind: unknown kind 'lable'"},
        BadFile{"FieldOfAnotherKind",
                [](PackageFolder& f) {
                  // The field exists for other kinds, so the message names the kind that lacks it.
                  // A field that no kind has, as in UnknownField, gets a different message.
                  f.panel["children"][0]["look"]["fontSize"] = 30;
                  f.writeItems();
                },
                "item ui_玩家: children[0].look.fontSize: a image has no 'fontSize'"},
        BadFile{"BadColour",
                [](PackageFolder& f) {
                  f.panel["children"][1]["look"]["color"] = "#12";
                  f.writeItems();
                },
                "item ui_玩家: children[1].look.color: '#12' is not a colour"},
        BadFile{"MissingItem",
                [](PackageFolder& f) {
                  f.panel["children"][2]["item"] = "不存在";
                  f.writeItems();
                },
                "item ui_玩家: children[2].item: no item named '不存在' in the package"},
        BadFile{"MissingDefaultItem",
                [](PackageFolder& f) {
                  f.panel["children"][3]["look"]["defaultItem"] = "行";
                  f.writeItems();
                },
                "item ui_玩家: children[3].look.defaultItem: no item named '行'"},
        BadFile{"TransitionTarget",
                [](PackageFolder& f) {
                  f.panel["transitions"][0]["tracks"][0]["target"] = "ghost";
                  f.writeItems();
                },
                "item ui_玩家: transitions[0].tracks[0].target: no child named 'ghost'"},
        BadFile{
            "KeyframesBackwards",
            [](PackageFolder& f) {
              // The keys now run 0.5 then 0.2, and the error points at keys[1], the one that is
              // earlier than its predecessor.
              f.panel["transitions"][0]["tracks"][0]["keys"][0]["time"] = 0.5;
              f.writeItems();
            },
            "item ui_玩家: transitions[0].tracks[0].keys[1].time: keyframes go forward in time"},
        BadFile{"GearOfMissingController",
                [](PackageFolder& f) {
                  f.panel["children"][1]["gears"] =
                      ordered_json::parse(R"([{"controller": "c9", "visibleOn": [0]}])");
                  f.writeItems();
                },
                "item ui_玩家: children[1].gears[0].controller: the item has no controller 'c9'"},
        BadFile{"GearOfMissingPage",
                [](PackageFolder& f) {
                  // The controller exists here but has just the pages "开" and "关", so the fault is
                  // placed on the entry in visibleOn, not on the controller.
                  f.panel["children"][1]["gears"] =
                      ordered_json::parse(R"([{"controller": "c1", "visibleOn": ["半"]}])");
                  f.writeItems();
                },
                "item ui_玩家: children[1].gears[0].visibleOn[0]: no such page"},
        BadFile{"DuplicateChild",
                [](PackageFolder& f) {
                  // The name is already taken by children[1], and the later of the two is the one
                  // reported.
                  f.panel["children"][2]["name"] = "text_等级";
                  f.writeItems();
                },
                "item ui_玩家: children[2].name: another child is named 'text_等级'"},
        BadFile{"UnknownField",
                [](PackageFolder& f) {
                  f.panel["children"][1]["look"]["colour"] = "#ffffff";
                  f.writeItems();
                },
                "item ui_玩家: children[1].look.colour: unknown field"},
        BadFile{"MissingSize",
                [](PackageFolder& f) {
                  f.panel.erase("size");
                  f.writeItems();
                },
                "assets/ui/Main/ui_玩家.json: item ui_玩家: size: missing"},
        BadFile{"ItemOfAPlainKind",
                [](PackageFolder& f) {
                  // The button file is well formed apart from its kind: an image may be a child
                  // but not an item of its own.
                  f.button["kind"] = "image";
                  f.writeItems();
                },
                "assets/ui/Main/按钮.json: item 按钮: kind: an item is a component"},
        BadFile{"ItemHoldingItself",
                [](PackageFolder& f) {
                  // The panel already holds the button as children[2], so this closes the ring
                  // panel, button, panel, which would never finish building.
                  f.button["children"].push_back(
                      ordered_json::parse(R"({"name": "p", "item": "ui_玩家", "pos": [0, 0]})"));
                  f.writeItems();
                },
                "children: the item holds itself through its children"},
        BadFile{"DuplicateId",
                [](PackageFolder& f) {
                  // The panel has this id already. The expected text stops before the other item's
                  // name, so it does not matter which file is read first.
                  f.button["id"] = "p0001";
                  f.writeItems();
                },
                "id: 'p0001' is also the id of"},
        BadFile{"NotJson",
                [](PackageFolder& f) {
                  f.write("按钮.json", f.button);
                  // Written as raw text because a JSON object cannot hold a syntax error. The
                  // value is missing after "id" on the third line, which is the line the message
                  // must give.
                  f.writeText("ui_玩家.json", "{\n  \"name\": \"ui_玩家\",\n  \"id\": ,\n}");
                },
                "assets/ui/Main/ui_玩家.json: line 3: not valid JSON"}));

TEST(PackageLoader, ReportsEveryProblemAtOnce) {
  PackageFolder folder;
  // The two faults sit in different files, so the loader has to go on after the first bad one to
  // find both.
  folder.panel["children"][3]["kind"] = "lable";
  folder.button["size"] = "big";
  folder.writeItems();
  try {
    ui::PackageLoader::load(folder.folder(), "assets/ui/Main");
    FAIL() << "a malformed package was accepted";
  } catch (const ui::PackageError& error) {
    // Exactly two also means no follow-up reports, for instance about the panel's child that uses
    // the faulty button.
    EXPECT_EQ(error.problems().size(), 2u) << error.what();
  }
}

}  // namespace
