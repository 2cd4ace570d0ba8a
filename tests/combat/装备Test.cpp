#include "combat/装备.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/RecordJson.h"
#include "platform/engine/Settings.h"
#include "support/DebugLogCapture.h"
#include "support/ManualRuntime.h"

namespace {

using combat::装备;
using progression::Data_装备数据;
using progression::属性字典;
using progression::属性类型;
using progression::装备品质;
using progression::装备类型;

// Copies the bytes into a char8_t string, which makes the path constructor read them as UTF-8. A
// plain std::string would be read in the platform's narrow encoding, and the Chinese folder names
// could come out wrong.
std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A resource folder of our own in a temp dir: picture files are created on demand.
class TempAssets {
 public:
  TempAssets() {
    // The process id keeps test processes that run side by side apart, and the counter keeps
    // instances within one process apart, so no two live objects share a folder.
    static std::atomic<int> serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("xiantu-equip-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Process ids are reused, so a run that ended without its destructor may have left a folder of
    // the same name, whose pictures would join this test's catalogue.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  // The destructor deletes the folder, so a copy would remove it while the other object still uses
  // it.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  ~TempAssets() {
    // The overload taking an error code reports a failed removal there instead of throwing, which
    // would end the process from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Writes the same tiny SVG text whatever the extension, so a .png made here is no real PNG. That
  // is enough for tests that look at names and existence and never decode a picture.
  void addPicture(const std::string& type, const std::string& file) {
    const auto folder = root_ / utf8Path("Res/Weapon/" + type);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a forge can list it.
    std::ofstream(folder / utf8Path(file)) << "<svg xmlns='http://www.w3.org/2000/svg'/>";
  }
  void addEmptyFolder(const std::string& type) {
    std::filesystem::create_directories(root_ / utf8Path("Res/Weapon/" + type));
  }
  // The same pictures for every type, as a complete installation has.
  void addEveryType(std::initializer_list<const char*> files = {"甲.svg", "乙.svg"}) {
    for (const 装备类型 类型 : framework::enumValues<装备类型>()) {
      for (const char* file : files)
        addPicture(framework::enumName(类型), file);
    }
  }

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// A scene with the forge built from our own assets and settings, on a seeded generator.
class EquipmentTest : public ::testing::Test {
 protected:
  // Settings and pictures are arranged before this; it runs the forge's creation.
  装备& start(std::uint64_t seed = 20240601) {
    engine::RuntimeServices services;
    services.assets = assets.root();
    // Only the address is handed over, so a test can change settings between two starts and the
    // next runtime sees the new values.
    services.settings = &settings;
    services.seed = seed;
    // emplace destroys the previous runtime before it builds the next one. A forge reference from
    // an earlier start() must not be used afterwards; callers take the returned one again.
    game.emplace(services);
    return 装备::GetInstance();
  }

  // Takes raw JSON rather than a typed range so that tests can also store malformed values. It has
  // to run before start() to have an effect on the forge.
  void setRange(属性类型 属性, nlohmann::json value) {
    settings.set(装备::fun_属性范围设置键(属性), std::move(value));
  }
  // Ranges of one value each, so every roll is known.
  void forceRolls(const 装备::属性掷值& rolls) {
    for (const 属性类型 属性 : framework::enumValues<属性类型>()) {
      // The rolls are indexed by the attribute's enum value, so {30, 10, 5, 1} means 生命值 30, 攻击力
      // 10, 防御力 5 and 敏捷力 1.
      const int roll = rolls[static_cast<std::size_t>(属性)];
      // The upper end of a range is excluded, so {30, 31} can only roll 30.
      setRange(属性, {roll, roll + 1});
    }
  }

  TempAssets assets;
  // Declared before the runtime that points to it: members are destroyed in reverse order, so the
  // settings outlive the game.
  engine::Settings settings;
  std::optional<testing_support::ManualRuntime> game;
};

// Drops the keys and keeps the dictionary's iteration order, which the expected lists below write
// as 生命值, 攻击力, 防御力, 敏捷力.
std::vector<int> values(const Data_装备数据& piece) {
  std::vector<int> result;
  for (const auto& entry : piece.属性)
    result.push_back(entry.second);
  return result;
}

// ---- levels, values and prices ----

TEST_F(EquipmentTest, LevelIsClampedToOneToHundredAndScalesEveryAttribute) {
  assets.addEveryType();
  forceRolls({30, 10, 5, 1});
  装备& forge = start();
  struct Case {
    int asked;
    int level;
  };
  for (const Case c :
       {Case{-5, 1}, Case{0, 1}, Case{1, 1}, Case{37, 37}, Case{100, 100}, Case{150, 100}}) {
    SCOPED_TRACE("level asked " + std::to_string(c.asked));
    // 凡阶 multiplies by 1, which leaves roll times level. Asking for 37 gives 1110, 370, 185 and
    // 37, while asking for 150 is cut to level 100 and gives 3000, 1000, 500 and 100.
    const Data_装备数据 piece = forge.fun_获取一把装备(装备类型::项链, 装备品质::凡阶, c.asked);
    EXPECT_EQ(piece.等级, c.level);
    EXPECT_EQ(values(piece), (std::vector<int>{30 * c.level, 10 * c.level, 5 * c.level, c.level}));
  }
}

TEST_F(EquipmentTest, LowestAndHighestRollsGiveTheBoundaryPieces) {
  assets.addEveryType();
  struct Case {
    装备品质 quality;
    int level;
    装备::属性掷值 rolls;
    std::vector<int> values;
    int buy;
    int sell;
  };
  const Case cases[] = {
      {装备品质::凡阶, 1, {30, 10, 5, 1}, {30, 10, 5, 1}, 46, 2},
      {装备品质::神阶, 100, {49, 19, 9, 4}, {29400, 11400, 5400, 2400}, 48600, 2430},
      {装备品质::玄阶, 10, {40, 15, 7, 2}, {1200, 450, 210, 60}, 1920, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(framework::enumName(c.quality) + " level " + std::to_string(c.level));
    forceRolls(c.rolls);
    装备& forge = start();
    const Data_装备数据 piece = forge.fun_获取一把装备(装备类型::武器, c.quality, c.level);
    EXPECT_EQ(values(piece), c.values);
    EXPECT_EQ(piece.购买价格, c.buy);
    EXPECT_EQ(piece.出售价格, c.sell);
    EXPECT_EQ(piece.品质, c.quality);
    EXPECT_EQ(piece.品质颜色, progression::fun_品质颜色(c.quality));
    EXPECT_EQ(piece.类型, 装备类型::武器);
    EXPECT_TRUE(piece.名称.empty());
  }
}

// The default ranges include their min and exclude their max: over many seeded
// draws every value of each range turns up, nothing outside, and with them the
// cheapest and the dearest piece the forge can make.
TEST_F(EquipmentTest, DefaultRangesReachExactlyTheirEndsAndTheExtremePieces) {
  assets.addEveryType();
  装备& forge = start();
  constexpr int kDraws = 40000;  // all four extremes at once come up 1 time in 4000
  struct Case {
    装备品质 quality;
    int level;
    int extremeBuy;
    int extremeSell;
  };
  const std::array<std::set<int>, 4> expectedRolls = {
      std::set<int>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49},
      std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, std::set<int>{5, 6, 7, 8, 9},
      std::set<int>{1, 2, 3, 4}};
  for (const Case c : {Case{装备品质::凡阶, 1, 46, 2}, Case{装备品质::神阶, 100, 48600, 2430}}) {
    SCOPED_TRACE(framework::enumName(c.quality));
    const int factor = c.level * progression::fun_品质倍率(c.quality);
    std::array<std::set<int>, 4> seenRolls;
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    for (int i = 0; i < kDraws; ++i) {
      const Data_装备数据 piece = forge.fun_获取一把装备(装备类型::护盾, c.quality, c.level);
      for (const auto& [属性, value] : piece.属性) {
        ASSERT_EQ(value % factor, 0);
        seenRolls[static_cast<std::size_t>(属性)].insert(value / factor);
      }
      lowest = std::min(lowest, piece.购买价格);
      highest = std::max(highest, piece.购买价格);
      if (piece.购买价格 == c.extremeBuy) {
        EXPECT_EQ(piece.出售价格, c.extremeSell);
      }
    }
    EXPECT_EQ(seenRolls, expectedRolls);
    EXPECT_EQ(c.quality == 装备品质::凡阶 ? lowest : highest, c.extremeBuy);
  }
}

TEST(EquipmentPrices, SellPriceIsFivePercentInSinglePrecisionTruncatedAndAtLeastOne) {
  struct Case {
    int buy;
    int sell;
  };
  // The floor of 1 decides the small and negative prices: 1 gives 0.05, which truncates to 0, and
  // -100 gives -5, and both are raised to 1. Between 2^24 and 2^25 a float holds only even
  // integers, which is why the odd 20971519 moves to its neighbour.
  for (const Case c :
       {Case{0, 1}, Case{1, 1}, Case{39, 1},    // 1.95 truncates to 1
        Case{40, 2}, Case{46, 2}, Case{59, 2},  // 2.95: truncated, not rounded
        Case{60, 3}, Case{1920, 96}, Case{48600, 2430},
        // 20971519 has no float form and becomes 20971520 first; exact decimals would give 1048575.
        Case{20971519, 1048576}, Case{-100, 1}}) {
    EXPECT_EQ(装备::fun_计算出售价格(c.buy), c.sell) << "buy price " << c.buy;
  }
}

// ---- the random draw ----

TEST_F(EquipmentTest, QualitiesFollowTheirWeightsAndTypesComeUpEvenly) {
  assets.addEveryType();
  装备& forge = start(7);
  constexpr int kDraws = 10000;
  std::map<装备品质, int> qualities;
  std::map<装备类型, int> types;
  for (int i = 0; i < kDraws; ++i) {
    const Data_装备数据 piece = forge.fun_随机获取一把装备(20);
    ++qualities[piece.品质];
    ++types[piece.类型];
    ASSERT_EQ(piece.品质颜色, progression::fun_品质颜色(piece.品质));
    ASSERT_EQ(piece.等级, 20);
  }
  const std::map<装备品质, double> expected = {{装备品质::凡阶, 46.2}, {装备品质::黄阶, 24.6},
                                               {装备品质::玄阶, 15.4}, {装备品质::地阶, 9.2},
                                               {装备品质::天阶, 3.1},  {装备品质::神阶, 1.5}};
  for (const auto& [quality, percent] : expected) {
    EXPECT_NEAR(100.0 * qualities[quality] / kDraws, percent, 2.0) << framework::enumName(quality);
  }
  for (const 装备类型 类型 : framework::enumValues<装备类型>()) {
    EXPECT_NEAR(100.0 * types[类型] / kDraws, 10.0, 2.0) << framework::enumName(类型);
  }
  EXPECT_EQ(forge.品质几率().GetPoolInfo(),
            "Pool info. Number of items: 6 凡阶:150 黄阶:80 玄阶:50 地阶:30 天阶:10 神阶:5");
}

TEST_F(EquipmentTest, SameSeedForgesTheSamePieces) {
  assets.addEveryType();
  std::vector<Data_装备数据> first;
  // A pointer, because it must be moved to the new forge after the second start. The pieces in
  // first are copies and survive the restart.
  装备* forge = &start(99);
  for (int i = 0; i < 20; ++i)
    first.push_back(forge->fun_随机获取一把装备(30));
  forge = &start(99);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(forge->fun_随机获取一把装备(30), first[i]) << "piece " << i;
}

// ---- the picture catalogue ----

TEST_F(EquipmentTest, CatalogueListsEachTypesPicturesAndDrawsOnlyThose) {
  assets.addEveryType();
  assets.addPicture("法杖", "丙.png");
  assets.addPicture("法杖", "乙.png");  // the same picture in a second format
  装备& forge = start();
  // Entries carry no extension, so 乙.svg and 乙.png merge into one. They are sorted by their UTF-8
  // bytes, which puts 丙 before 乙 before 甲.
  EXPECT_EQ(
      forge.fun_获取图片列表(装备类型::法杖),
      (std::vector<std::string>{"Res/Weapon/法杖/丙", "Res/Weapon/法杖/乙", "Res/Weapon/法杖/甲"}));
  EXPECT_EQ(forge.fun_获取图片列表(装备类型::护盾),
            (std::vector<std::string>{"Res/Weapon/护盾/乙", "Res/Weapon/护盾/甲"}));

  std::set<std::string> drawn;
  // With three pictures drawn evenly, the chance that one is missed in 200 draws is negligible.
  for (int i = 0; i < 200; ++i) {
    const Data_装备数据 piece = forge.fun_获取一把装备(装备类型::法杖, 装备品质::黄阶, 5);
    ASSERT_TRUE(game->runtime.resources().exists(piece.图标)) << piece.图标;
    drawn.insert(piece.图标);
  }
  EXPECT_EQ(drawn.size(), 3u) << "every picture of the type should come up";
}

TEST_F(EquipmentTest, TypeWithoutPicturesIsReportedAtCreationAndItsPiecesHaveNoPicture) {
  for (const 装备类型 类型 : framework::enumValues<装备类型>()) {
    if (类型 != 装备类型::鞋子 && 类型 != 装备类型::戒指)
      assets.addPicture(framework::enumName(类型), "甲.svg");
  }
  // Two different failures are set up: 戒指 has a folder with nothing in it, while 鞋子 has no folder
  // at all. Each has its own message.
  assets.addEmptyFolder("戒指");
  // The capture has to exist before start(), since the complaints are logged while the forge is
  // created.
  combat_testing::DebugLogCapture log;
  装备& forge = start();

  EXPECT_EQ(log.levelsOf("Res/Weapon/鞋子 is missing"), std::vector<std::string>{"error"});
  EXPECT_EQ(log.levelsOf("Res/Weapon/戒指 holds no pictures"), std::vector<std::string>{"error"});
  EXPECT_TRUE(log.levelsOf("Res/Weapon/武器").empty());
  for (const 装备类型 类型 : {装备类型::鞋子, 装备类型::戒指}) {
    SCOPED_TRACE(framework::enumName(类型));
    EXPECT_TRUE(forge.fun_获取图片列表(类型).empty());
    const Data_装备数据 piece = forge.fun_获取一把装备(类型, 装备品质::地阶, 8);
    EXPECT_EQ(piece.图标, "");
    EXPECT_EQ(piece.类型, 类型);
    EXPECT_EQ(piece.属性.size(), 4u);
  }
  EXPECT_EQ(forge.fun_获取一把装备(装备类型::武器, 装备品质::地阶, 8).图标, "Res/Weapon/武器/甲");
}

// ---- the range settings ----

TEST_F(EquipmentTest, RangeSettingsReplaceTheDefaultsAndBadOnesAreRefusedByName) {
  assets.addEveryType();
  setRange(属性类型::生命值, {100, 101});
  setRange(属性类型::攻击力, {20, 10});     // max below min
  setRange(属性类型::防御力, "5-10");       // not a pair
  // With the upper end excluded this admits a roll of 894785. Four of those at the top factor of
  // 600 sum to 2147484000, just past the 2147483647 an int can hold.
  setRange(属性类型::敏捷力, {1, 894786});  // one above the largest roll
  combat_testing::DebugLogCapture log;
  装备& forge = start();

  EXPECT_EQ(forge.属性基础值_生命值_范围, (combat::属性基础值范围{100, 101}));
  // A refused range falls back to the default for that attribute alone: {20, 10} is not swapped
  // into order, the result merely equals the default {10, 20}.
  EXPECT_EQ(forge.属性基础值_攻击力_范围, (combat::属性基础值范围{10, 20}));
  EXPECT_EQ(forge.属性基础值_防御力_范围, (combat::属性基础值范围{5, 10}));
  EXPECT_EQ(forge.属性基础值_敏捷力_范围, (combat::属性基础值范围{1, 5}));
  EXPECT_TRUE(log.levelsOf("equipment.属性基础值_生命值_范围").empty());
  for (const char* key : {"equipment.属性基础值_攻击力_范围", "equipment.属性基础值_防御力_范围",
                          "equipment.属性基础值_敏捷力_范围"}) {
    EXPECT_EQ(log.levelsOf(key), std::vector<std::string>{"error"}) << key;
  }
  EXPECT_EQ(forge.fun_获取一把装备(装备类型::衣服, 装备品质::凡阶, 1).属性.at(属性类型::生命值),
            100);
}

TEST_F(EquipmentTest, LargestAllowedRollsStillFitTheBuyPriceInThirtyTwoBits) {
  assets.addEveryType();
  // The limit itself is an allowed roll: forceRolls stores {top, top + 1}, and that range must
  // still be accepted.
  const int top = 装备::k最大掷值;
  forceRolls({top, top, top, top});
  装备& forge = start();
  const Data_装备数据 piece = forge.fun_获取一把装备(装备类型::护符, 装备品质::神阶, 100);
  EXPECT_EQ(piece.购买价格, 4 * 600 * top);
  EXPECT_GT(piece.购买价格, 0);
  EXPECT_EQ(piece.出售价格, 装备::fun_计算出售价格(piece.购买价格));
}

// ---- combat power ----

TEST_F(EquipmentTest, CombatPowerIsTheSumOverThePlayersDivisor) {
  assets.addEveryType();
  forceRolls({40, 15, 7, 2});
  装备& forge = start();
  const Data_装备数据 piece = forge.fun_获取一把装备(装备类型::头盔, 装备品质::玄阶, 10);
  ASSERT_EQ(piece.购买价格, 1920);
  EXPECT_EQ(forge.fun_计算战力(piece.属性), 192);

  // 1920 / 7 is 274.28 and truncates to 274. The forge is started again to take up the new
  // divisor, and the piece, being a copy, stays valid.
  settings.set("player.战力除数", 7);
  EXPECT_EQ(start().fun_计算战力(piece.属性), 274);
}

TEST(EquipmentCombatPower, DividesTruncatingTowardZeroAndNeverWraps) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    属性字典 attributes;
    int divisor;
    int power;
  };
  // The sum must be formed in a type wider than int: four times kMax is 8589934588, and a tenth of
  // it fits again as 858993458. Twice kMax over 1 does not fit and is held at kMax. A divisor of 0
  // yields 0, and 1925 / -10 = -192.5 truncates to -192.
  const Case cases[] = {
      {{{属性类型::生命值, 30},
        {属性类型::攻击力, 20},
        {属性类型::防御力, 10},
        {属性类型::敏捷力, 5}},
       10,
       6},
      {{{属性类型::生命值, 1925}}, -10, -192},
      {{{属性类型::生命值, 1920}}, 0, 0},
      {{}, 10, 0},
      {{{属性类型::生命值, kMax},
        {属性类型::攻击力, kMax},
        {属性类型::防御力, kMax},
        {属性类型::敏捷力, kMax}},
       10,
       858993458},
      {{{属性类型::生命值, kMax}, {属性类型::攻击力, kMax}}, 1, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(装备::fun_计算战力(c.attributes, c.divisor), c.power) << "divisor " << c.divisor;
  }
}

// ---- the record ----

TEST_F(EquipmentTest, PieceSavesAsItsFieldsInOrderAndReadsBackEqual) {
  // A single picture per type leaves nothing to chance, so the icon path can be part of the exact
  // text below.
  assets.addEveryType({"甲.svg"});
  forceRolls({40, 15, 7, 2});
  const Data_装备数据 piece = start().fun_获取一把装备(装备类型::手环, 装备品质::玄阶, 10);
  const framework::Json json = framework::encodeJson(piece);
  EXPECT_EQ(
      json.dump(),
      R"({"名称":"","图标":"Res/Weapon/手环/甲","类型":"手环","品质":"玄阶","品质颜色":"#117655",)"
      R"("等级":10,"购买价格":1920,"出售价格":96,)"
      R"("属性":{"生命值":1200,"攻击力":450,"防御力":210,"敏捷力":60}})");
  const auto decoded = framework::decodeJson<Data_装备数据>(json);
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(*decoded.value, piece);

  // Declared without braces, so the zeros checked here must come from the type itself.
  const Data_装备数据 fresh;
  EXPECT_TRUE(fresh.属性.empty());
  EXPECT_EQ(fresh.等级, 0);
  EXPECT_EQ(fresh.出售价格, 0);
}

}  // namespace
