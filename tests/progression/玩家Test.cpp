#include "progression/玩家.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "combat/战力除数.h"
#include "framework/EnumNames.h"
#include "framework/SaveStore.h"
#include "platform/ui/Color.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Shape.h"
#include "progression/功能开启表Codec.h"
#include "progression/物品仓库.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "support/DebugLogCapture.h"
#include "support/GameHarness.h"
#include "support/PlacedRecord.h"
#include "support/StoredRecord.h"
#include "ui/bindings/WuQiitem.h"
#include "ui/日志.h"

namespace {

using progression::Data_玩家数据;
using progression::Data_装备数据;
using progression::功能类型;
using progression::属性字典;
using progression::属性类型;
using progression::玩家;
using progression::装备品质;
using progression::装备类型;

// The first constant is the key of the player's save record and the second a message shown as a
// floating line. The other two are paths of nodes in the UI dump, to which field names are
// appended.
constexpr const char* kPlayerKey = "玩家数据";
constexpr const char* kFull = "修炼值已满，可突破至下一个境界";
constexpr const char* kArea = "ui_Game.f_ui_玩家";
constexpr const char* kRedDot = "ui_Game.f_ui_底部.f_btn_突破.f_image_红点";

// The argument order is health, attack, defence, agility, the same order in which the panel lists
// them.
属性字典 attributes(int health, int attack, int defence, int agility) {
  return {{属性类型::生命值, health},
          {属性类型::攻击力, attack},
          {属性类型::防御力, defence},
          {属性类型::敏捷力, agility}};
}

// The defaults, quality 玄阶 and level 3, are what the slot tests expect to read back. The icon path
// is built from the type's name, so it differs from type to type.
Data_装备数据 piece(装备类型 type, 属性字典 stats, 装备品质 quality = 装备品质::玄阶,
                    int level = 3) {
  Data_装备数据 made;
  made.类型 = type;
  made.品质 = quality;
  made.品质颜色 = "#117655";
  made.等级 = level;
  made.图标 = "Res/Weapon/" + framework::enumName(type) + "/青锋剑";
  made.属性 = std::move(stats);
  return made;
}

// The real game, headless, on a fresh save. The slaying loop runs whenever time
// advances, so tests that need still experience do not advance.
class 玩家Test : public ::testing::Test {
 protected:
  // What the frame's commit would write now: the stored record with every marked change.
  std::optional<std::string> savedText() {
    engine::Runtime::current().writeChangedRecords();
    return framework::SaveStore::storedText(kPlayerKey);
  }
  std::optional<Data_玩家数据> saved() {
    engine::Runtime::current().writeChangedRecords();
    return framework::SaveStore::tryLoad<Data_玩家数据>(kPlayerKey);
  }
  // The systems bind to the panel in their Start, which the first frame runs.
  玩家Test() { game.advance(0.1); }
  void restart() {
    game.restart();
    game.advance(0.1);
  }
  玩家& player() { return 玩家::GetInstance(); }
  const Data_玩家数据& data() { return player().玩家数据(); }
  // A starting state, placed as a load would place it.
  template <class Edit>
  void editPlayer(Edit edit) {
    testing_support::editRecord(progression::玩家::GetInstance(), edit);
  }
  std::string area(const std::string& field) { return game.text(std::string(kArea) + "." + field); }
  // The texts of the attribute list, in order.
  std::vector<std::string> attributeList() {
    std::vector<std::string> rows;
    const auto list = game.dump(std::string(kArea) + ".f_list_属性列表");
    for (const auto& item : list["items"])
      rows.push_back(item.value("text", ""));
    return rows;
  }
  const std::vector<std::string>& logLines() { return gameui::日志::GetInstance()._logList; }
  // How many floating lines of the slaying panel say `text` right now.
  int floatingLines(const std::string& text) {
    int count = 0;
    const auto list = game.dump("ui_Game.f_ui_除妖.f_list_任务奖励");
    for (const auto& item : list["items"])
      count += item.value("text", "") == text ? 1 : 0;
    return count;
  }
  bool redDotShown() { return game.dump(kRedDot).value("visible", false); }
  // Lets the combat-power pulse finish, so the new number is drawn.
  void settle() { game.advance(0.5); }
  // Gains experience up to the requirement, as the fights do.
  void fillExperience() { player().fun_增加经验值(data().下一等级经验值.Value()); }

  testing_support::GameHarness game{1, "player"};
};

// ---- first run ----

TEST_F(玩家Test, FirstRunStartsAtLevelOneWithElevenCombatPowerAndTheFourAttributes) {
  EXPECT_EQ(data().等级.Value(), 1);
  EXPECT_EQ(data().经验值.Value(), 0);
  EXPECT_EQ(data().下一等级经验值.Value(), 100);
  EXPECT_FALSE(data().是否需要突破.Value());
  // A new player has 95 here, although the chance curve gives 75 for level 1; the curve's value
  // comes in with the first breakthrough.
  EXPECT_EQ(data().当前等级突破几率, 95);
  EXPECT_EQ(data().实际突破几率, 95);
  // The four attributes add up to 100 + 10 + 5 + 1 = 116, and dividing by 10 drops the remainder.
  EXPECT_EQ(player().fun_战力计算(), 11);

  EXPECT_EQ(area("f_text_等级"), "练气一阶");
  EXPECT_EQ(area("f_bar_进度条.f_text_等级"), "Lv:1");
  const auto bar = game.dump(std::string(kArea) + ".f_bar_进度条");
  EXPECT_EQ(bar["value"], 0);
  EXPECT_EQ(bar["max"], 100);
  EXPECT_EQ(area("f_text_战力"), "战力：11");
  EXPECT_EQ(attributeList(),
            (std::vector<std::string>{"生命值：100", "攻击力：10", "防御力：5", "敏捷力：1"}));
  EXPECT_FALSE(redDotShown());
  EXPECT_FALSE(savedText().has_value()) << "written at the first save only";
}

TEST_F(玩家Test, FirstRunUnlockTableHasTheNineFeaturesInOrderWithTheirLevels) {
  // Compared as a list, so the order in which the map yields the features is checked along with
  // their levels.
  const std::vector<std::pair<std::string, int>> expected = {
      {"洞府", 2}, {"副本", 5}, {"精怪", 10}, {"灵药园", 5},  {"商城", 2},
      {"挂机", 3}, {"抽奖", 8}, {"炼丹", 4},  {"自动除妖", 3}};
  std::vector<std::pair<std::string, int>> table;
  for (const auto& [功能, entry] : data().功能开启) {
    const std::string name = framework::enumName(功能);
    table.emplace_back(name, entry.开启等级);
    EXPECT_EQ(entry.功能类型, 功能);
    EXPECT_FALSE(entry.是否点击) << name;
    EXPECT_FALSE(entry.第一次是否显示红点) << name;
  }
  EXPECT_EQ(table, expected);
}

TEST_F(玩家Test, TenEmptySlotsInTheOrderOfTheEquipmentTypes) {
  ASSERT_EQ(player().装备栏().size(), 10U);
  const auto slots = game.dump(std::string(kArea) + ".f_装备栏.f_list")["items"];
  ASSERT_EQ(slots.size(), 10U);
  for (const auto& slot : slots) {
    EXPECT_EQ(slot["kind"], "WuQiitem");
    EXPECT_EQ(slot["texts"], nlohmann::ordered_json::array({"Lv：1"}));
  }
  EXPECT_EQ(player().装备栏().begin()->first, 装备类型::武器);
  EXPECT_EQ(player().装备栏().rbegin()->first, 装备类型::护盾);
}

// ---- experience and breakthrough ----

TEST_F(玩家Test, ExperienceStopsAtTheRequirementRaisesTheFlagAndThenOnlyFloats) {
  player().fun_增加经验值(150);
  EXPECT_EQ(data().经验值.Value(), 100);
  EXPECT_TRUE(data().是否需要突破.Value());
  EXPECT_TRUE(redDotShown());
  EXPECT_EQ(floatingLines(kFull), 1);
  // The log names the amount offered, 150, not the 100 that was actually credited.
  EXPECT_EQ(logLines().back(), "经验值增加150");
  ASSERT_TRUE(savedText().has_value());
  // Taken before the refused gain, so that the whole record can be compared text for text
  // afterwards.
  const std::string saved = *savedText();
  const std::size_t logged = logLines().size();

  player().fun_增加经验值(10);
  EXPECT_EQ(data().经验值.Value(), 100);
  EXPECT_EQ(floatingLines(kFull), 2);
  EXPECT_EQ(logLines().size(), logged) << "refused experience is not logged";
  EXPECT_EQ(*savedText(), saved) << "nor saved";
}

TEST_F(玩家Test, ExperienceBelowTheRequirementIsAddedSavedAndLogged) {
  player().fun_增加经验值(30);
  player().fun_增加经验值(45);
  EXPECT_EQ(data().经验值.Value(), 75);
  EXPECT_FALSE(data().是否需要突破.Value());
  EXPECT_FALSE(redDotShown());
  EXPECT_EQ(game.dump(std::string(kArea) + ".f_bar_进度条")["value"], 75);
  EXPECT_EQ(logLines().back(), "经验值增加45");
  EXPECT_EQ(saved()->经验值.Value(), 75);
}

TEST_F(玩家Test, ABreakthroughFromLevelOneGivesLevelTwoAndItsAttributes) {
  fillExperience();
  // Counted after the gain above, whose own log line would otherwise be taken for one of the two
  // that the breakthrough writes.
  const std::size_t logged = logLines().size();
  player().fun_升级();

  EXPECT_EQ(data().等级.Value(), 2);
  EXPECT_EQ(data().经验值.Value(), 0);
  EXPECT_EQ(data().下一等级经验值.Value(), 120);
  EXPECT_EQ(data().当前等级突破几率, 70);
  EXPECT_EQ(data().实际突破几率, 70);
  EXPECT_FALSE(data().是否需要突破.Value());
  EXPECT_EQ(data().玩家属性, attributes(140, 34, 21, 9));
  ASSERT_EQ(logLines().size(), logged + 2);
  EXPECT_EQ(logLines()[logged], "经验值增加0");
  EXPECT_EQ(logLines()[logged + 1], "升级");
  EXPECT_FALSE(redDotShown());

  EXPECT_EQ(area("f_text_等级"), "练气二阶");
  EXPECT_EQ(area("f_bar_进度条.f_text_等级"), "Lv:2");
  EXPECT_EQ(game.dump(std::string(kArea) + ".f_bar_进度条")["max"], 120);
  // The level texts and the bar are correct straight away, but the combat power needs this wait.
  // Its value is (140 + 34 + 21 + 9) / 10 = 20.
  settle();
  EXPECT_EQ(area("f_text_战力"), "战力：20");
  EXPECT_EQ(attributeList().front(), "生命值：140");
  EXPECT_EQ(saved()->等级.Value(), 2);
}

TEST_F(玩家Test, AFailedBreakthroughLosesAFifthAndThePillBonus) {
  const struct {
    int experience;
    int left;
  } cases[] = {{120, 96}, {500, 400}, {97120, 77696}, {4, 4}, {5, 4}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.experience);
    editPlayer([&](auto& record) {
      record.经验值 = 0;
      record.下一等级经验值 = std::max(c.experience, 1);
    });
    player().fun_增加经验值(c.experience);
    editPlayer([&](auto& record) { record.当前等级突破几率 = 99; });  // raised by pills
    player().fun_突破失败();
    EXPECT_EQ(data().经验值.Value(), c.left);
    EXPECT_FALSE(data().是否需要突破.Value());
    EXPECT_EQ(data().当前等级突破几率, 95);
    EXPECT_EQ(saved()->经验值.Value(), c.left);
  }
  EXPECT_TRUE(redDotShown()) << "a failure leaves the red dot";
}

// The pill and the roll are the player's: they work with no window open.
TEST_F(玩家Test, APillRaisesTheChanceByOneWhileABreakthroughIsDueAndTheCaveHasOne) {
  using 结果 = 玩家::吞服结果;
  progression::物品仓库& cave = *progression::物品仓库::fun_当前();
  const std::string pill = cave.fun_吞服丹药(1)->名称;
  const struct {
    const char* name;
    bool due;
    int chance;
    int pills;
    结果 result;
    int chanceAfter;
    int pillsAfter;
  } cases[] = {
      {"due, one pill", true, 75, 1, 结果::完成, 76, 0},
      {"due, the last point", true, 99, 2, 结果::完成, 100, 1},
      {"due, no pill", true, 75, 0, 结果::没有丹药, 75, 0},
      {"not due", false, 75, 1, 结果::不需要突破, 75, 1},
      {"due, the chance full", true, 100, 1, 结果::几率已满, 100, 1},
      {"due, past full as a damaged save holds it", true, 130, 1, 结果::几率已满, 100, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editPlayer([&](auto& record) {
      record.经验值 = 0;
      record.是否需要突破 = false;
    });
    if (c.due) fillExperience();
    editPlayer([&](auto& record) { record.当前等级突破几率 = c.chance; });
    cave.fun_增减物品(pill, c.pills - cave.fun_获取数量(pill));
    EXPECT_EQ(player().fun_吞服丹药(), c.result);
    EXPECT_EQ(data().当前等级突破几率, c.chanceAfter);
    EXPECT_EQ(cave.fun_获取数量(pill), c.pillsAfter);
  }
}

// A pill taken is stored with the chance it bought, in the same commit: a kill after it
// must not find the pill gone and the chance as it was.
TEST_F(玩家Test, ATakenPillIsStoredWithTheChanceItRaised) {
  progression::物品仓库& cave = *progression::物品仓库::fun_当前();
  cave.fun_增减物品(cave.fun_吞服丹药(1)->名称, 1);
  fillExperience();
  const int chance = data().当前等级突破几率;
  ASSERT_EQ(saved()->当前等级突破几率, chance);
  ASSERT_EQ(player().fun_吞服丹药(), 玩家::吞服结果::完成);
  EXPECT_EQ(saved()->当前等级突破几率, chance + 1);
}

// The unlock table's flags are stored with the frame when an operation changes them: a
// witness placed unmarked reaches the store only with a marked change.
TEST_F(玩家Test, AnUnlockFlagReachesTheStoreWhenItsOperationChangesIt) {
  const struct {
    const char* what;
    bool locked;
    bool dotSeen;
    void (*act)(玩家&);
    bool stored;
    bool tapped = false;
  } cases[] = {
      {"unlocking a locked feature", true, false,
       [](玩家& p) { p.fun_设置解锁(功能类型::商城, true); }, true},
      {"locking a locked feature", true, false,
       [](玩家& p) { p.fun_设置解锁(功能类型::商城, false); }, false},
      {"seeing a new dot", false, false, [](玩家& p) { p.fun_确认红点(功能类型::商城); }, true},
      {"seeing a seen dot", false, true, [](玩家& p) { p.fun_确认红点(功能类型::商城); }, false},
      {"a tap", true, false, [](玩家& p) { p.fun_记录点击(功能类型::商城); }, true},
      {"a tap on a tapped feature", true, false, [](玩家& p) { p.fun_记录点击(功能类型::商城); },
       true, true},
  };
  game.focusLost();  // the player's record is in the store
  int witness = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++witness;
    editPlayer([&](auto& record) {
      auto& entry = record.功能开启.at(功能类型::商城);
      entry.是否解锁 = !c.locked;
      entry.第一次是否显示红点 = c.dotSeen;
      entry.是否点击 = c.tapped;
    });
    editPlayer([&](auto& record) { record.实际突破几率 = witness; });
    c.act(player());
    EXPECT_EQ(saved()->实际突破几率 == witness, c.stored);
  }
}

TEST_F(玩家Test, ABreakthroughRollSucceedsUpToTheChanceAndIsCounted) {
  const struct {
    int roll;
    bool succeeds;
    int levelAfter;
  } cases[] = {{1, true, 2}, {75, true, 2}, {76, false, 1}, {100, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    editPlayer([&](auto& record) {
      record.等级 = 1;
      record.经验值 = 0;
      record.下一等级经验值 = 100;
      record.当前等级突破几率 = record.实际突破几率 = 75;
    });
    fillExperience();
    auto& statistics = progression::统计::GetInstance();
    const double tries = statistics.fun_获取(progression::统计类型::尝试突破);
    const double successes = statistics.fun_获取(progression::统计类型::突破成功);
    EXPECT_EQ(player().fun_突破成功(c.roll), c.succeeds);
    EXPECT_EQ(player().fun_突破(c.roll), c.succeeds);
    EXPECT_EQ(data().等级.Value(), c.levelAfter);
    EXPECT_FALSE(data().是否需要突破.Value());
    EXPECT_EQ(statistics.fun_获取(progression::统计类型::尝试突破), tries + 1);
    EXPECT_EQ(statistics.fun_获取(progression::统计类型::突破成功),
              successes + (c.succeeds ? 1 : 0));
  }
}

TEST(玩家Curves, RequirementChanceAndAttributesOfEveryKindOfLevel) {
  // From level 1 to 99 the requirements listed match 100 + 10 * level * (level - 1), for example
  // 160 at level 3; below and above that range the end values hold. The chance is 80 - 5 * level
  // with a floor of 5 but no upper limit, so level -5 gives 105.
  const struct {
    int level;
    int requirement;
    int chance;
  } cases[] = {{-5, 100, 105}, {0, 100, 80},  {1, 100, 75},   {2, 120, 70},   {3, 160, 65},
               {10, 1000, 30}, {15, 2200, 5}, {50, 24600, 5}, {99, 97120, 5}, {100, 97120, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(玩家::fun_获取下一等级经验值(c.level), c.requirement) << c.level;
    EXPECT_EQ(玩家::fun_获取突破几率(c.level), c.chance) << c.level;
  }
}

TEST_F(玩家Test, AttributesFollowTheSquareOfTheLevel) {
  // The values match 100 + 10 n, 10 + 6 n, 5 + 4 n and 1 + 2 n, where n is the level squared. At
  // level 100000 each of them exceeds the int range and stops at 2147483647.
  const struct {
    int level;
    属性字典 expected;
  } cases[] = {{1, attributes(110, 16, 9, 3)},
               {2, attributes(140, 34, 21, 9)},
               {10, attributes(1100, 610, 405, 201)},
               {100, attributes(100100, 60010, 40005, 20001)},
               {100000, attributes(2147483647, 2147483647, 2147483647, 2147483647)}};
  for (const auto& c : cases) {
    // Called repeatedly on the same player, so the attributes must be computed afresh from the
    // level; adding to the previous row would break the second case.
    player().fun_升级属性增加(c.level);
    EXPECT_EQ(data().玩家属性, c.expected) << c.level;
  }
}

TEST_F(玩家Test, BeyondLevelNinetyNineTheRequirementAndTitleStayButAttributesGrow) {
  editPlayer([&](auto& record) {
    record.等级 = 99;
    record.下一等级经验值 = 玩家::fun_获取下一等级经验值(99);
  });
  fillExperience();
  player().fun_升级();
  EXPECT_EQ(data().等级.Value(), 100);
  EXPECT_EQ(data().下一等级经验值.Value(), 97120);
  EXPECT_EQ(data().玩家属性, attributes(100100, 60010, 40005, 20001));
  EXPECT_EQ(area("f_text_等级"), "仙人九阶");
  EXPECT_EQ(area("f_bar_进度条.f_text_等级"), "Lv:100");
}

// ---- equipment and combat power ----

TEST_F(玩家Test, WearingAPieceRaisesCombatPowerAndShowsItInItsSlot) {
  player().fun_增加装备(piece(装备类型::法杖, attributes(30, 20, 10, 5)));
  EXPECT_EQ(player().fun_战力计算(), 17);
  settle();
  EXPECT_EQ(area("f_text_战力"), "战力：17");
  EXPECT_EQ(attributeList(),
            (std::vector<std::string>{"生命值：130", "攻击力：30", "防御力：15", "敏捷力：6"}));

  const Main::WuQiitem* slot = player().装备栏().at(装备类型::法杖);
  const std::string path = std::string(kArea) + ".f_装备栏.f_list.#1";
  EXPECT_EQ(game.text(path + ".f_text_等级"), "Lv:3");
  EXPECT_EQ(game.text(path + ".f_text_品质"), "玄阶");
  EXPECT_EQ(game.dump(path)["page"], 1);
  EXPECT_EQ(slot->icon(), "Res/Weapon/法杖/青锋剑");
  EXPECT_EQ(slot->f_边框->url(), "ui://Main/玄阶");
  EXPECT_EQ(slot->f_背景->fillColor(), (ui::Color{0x11, 0x76, 0x55, 255}));
  EXPECT_EQ(saved()->装备栏.at(装备类型::法杖), piece(装备类型::法杖, attributes(30, 20, 10, 5)));
}

TEST_F(玩家Test, APieceInAnOccupiedSlotReplacesTheOldOne) {
  player().fun_增加装备(piece(装备类型::武器, attributes(300, 200, 100, 50)));
  // The first piece adds up to 650 and so gives 65. After the replacement just 6 remain, which
  // shows that nothing of the old piece lingers in the sum.
  EXPECT_EQ(player().fun_战力计算(), 11 + 65);
  player().fun_增加装备(piece(装备类型::武器, attributes(30, 20, 10, 5), 装备品质::神阶, 9));
  EXPECT_EQ(player().fun_战力计算(), 17);
  EXPECT_EQ(data().装备栏.size(), 1U);
  EXPECT_EQ(player().fun_获取装备(装备类型::武器)->品质, 装备品质::神阶);
  EXPECT_EQ(player().fun_获取装备(装备类型::头盔), nullptr);
  // Handing in the worn piece itself wears it again rather than losing it.
  player().fun_增加装备(*player().fun_获取装备(装备类型::武器));
  EXPECT_EQ(player().fun_获取装备(装备类型::武器)->等级, 9);
  settle();
  EXPECT_EQ(area("f_text_战力"), "战力：17");
  EXPECT_EQ(game.text(std::string(kArea) + ".f_装备栏.f_list.#0.f_text_品质"), "神阶");
}

TEST_F(玩家Test, CombatPowerDividesEachPartOnItsOwn) {
  const struct {
    const char* what;
    属性字典 pet, set;
    std::vector<属性字典> pieces;
    int equipment, base, petPower, setPower;
  } cases[] = {
      {"nothing but the player", {}, {}, {}, 0, 11, 0, 0},
      {"pieces are summed before dividing",
       {},
       {},
       {attributes(5, 0, 0, 0), attributes(5, 0, 0, 0)},
       1,
       11,
       0,
       0},
      {"pet and set truncate apart",
       attributes(9, 0, 0, 0),
       attributes(0, 19, 0, 0),
       {},
       0,
       11,
       0,
       1},
      {"all four",
       attributes(50, 0, 0, 0),
       attributes(0, 25, 0, 0),
       {attributes(30, 20, 10, 5)},
       6,
       11,
       5,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editPlayer([&](auto& record) {
      record.宠物属性 = c.pet;
      record.套装属性 = c.set;
      record.装备栏.clear();
    });
    const 装备类型 slots[] = {装备类型::头盔, 装备类型::戒指};
    for (std::size_t i = 0; i < c.pieces.size(); ++i)
      editPlayer([&](auto& record) { record.装备栏[slots[i]] = piece(slots[i], c.pieces[i]); });
    EXPECT_EQ(player().fun_获取装备战力(), c.equipment);
    EXPECT_EQ(player().fun_获取基础战力(), c.base);
    EXPECT_EQ(player().fun_获取宠物战力(), c.petPower);
    EXPECT_EQ(player().fun_获取套装战力(), c.setPower);
    EXPECT_EQ(player().fun_战力计算(), c.equipment + c.base + c.petPower + c.setPower);
  }
}

TEST_F(玩家Test, FinalAttributesAddPetSetAndPiecesInTheAttributeOrder) {
  editPlayer([&](auto& record) { record.宠物属性 = {{属性类型::攻击力, 7}}; });
  editPlayer([&](auto& record) {
    record.套装属性 = {{属性类型::敏捷力, 2}, {属性类型::生命值, 1}};
  });
  player().fun_增加装备(piece(装备类型::护符, attributes(30, 20, 10, 5)));
  EXPECT_EQ(player().fun_获取最终属性(), attributes(131, 37, 15, 8));
  player().fun_战力ui更新(false);
  EXPECT_EQ(attributeList(),
            (std::vector<std::string>{"生命值：131", "攻击力：37", "防御力：15", "敏捷力：8"}));
  EXPECT_EQ(data().玩家属性, attributes(100, 10, 5, 1)) << "the player's own stay as they are";
}

TEST_F(玩家Test, TappingASlotShowsThePieceAndAnEmptySlotDoesNothing) {
  // The first slot is empty, and tapping it must not open a window. The helmet put on below goes
  // to number 2.
  game.click(std::string(kArea) + ".f_装备栏.f_list.#0");
  game.advance(0.1);
  EXPECT_EQ(game.windows(), nlohmann::ordered_json::array());

  player().fun_增加装备(piece(装备类型::头盔, attributes(30, 20, 10, 5), 装备品质::地阶, 7));
  game.click(std::string(kArea) + ".f_装备栏.f_list.#2");
  EXPECT_EQ(game.text("InformationBoxWindow.f_text_conter"),
            "装备类型：头盔\n装备品质：地阶\n装备等级：7\n生命值：30\n攻击力：20\n防御力：10\n"
            "敏捷力：5");
}

// ---- the divisor ----

TEST_F(玩家Test, TheDivisorComesFromTheSettingAndZeroIsRefused) {
  EXPECT_EQ(player().战力除数(), 10);
  EXPECT_EQ(combat::fun_获取战力除数(), 10);

  std::string error;
  ASSERT_TRUE(game.session().setSetting("player.战力除数=4", error)) << error;
  restart();
  EXPECT_EQ(player().战力除数(), 4);
  EXPECT_EQ(combat::fun_获取战力除数(), 4);
  EXPECT_EQ(player().fun_战力计算(), 116 / 4);

  EXPECT_FALSE(game.session().setSetting("player.战力除数=0", error));
  EXPECT_NE(error.find("a whole number from 1 to 1000000"), std::string::npos) << error;
  restart();
  EXPECT_EQ(player().战力除数(), 4);
}

// ---- saving ----

TEST_F(玩家Test, StoredUnlockLevelsAreCorrectedAndAMissingFeatureComesBack) {
  // Stored as an older game wrote it; the load in place of it is what corrects it.
  Data_玩家数据 older = data();
  older.功能开启.at(progression::功能类型::洞府).开启等级 = 99;
  older.功能开启.at(progression::功能类型::商城).是否点击 = true;
  older.功能开启.erase(progression::功能类型::抽奖);
  testing_support::loadStored(player(), older);
  const auto stored = game.record(kPlayerKey);
  ASSERT_EQ(stored["功能开启"]["洞府"]["开启等级"], 99);
  ASSERT_FALSE(stored["功能开启"].contains("抽奖"));

  restart();
  EXPECT_EQ(data().功能开启.at(progression::功能类型::洞府).开启等级, 2);
  EXPECT_TRUE(data().功能开启.at(progression::功能类型::商城).是否点击)
      << "the player's own flags are kept";
  ASSERT_TRUE(data().功能开启.contains(progression::功能类型::抽奖));
  EXPECT_EQ(data().功能开启.at(progression::功能类型::抽奖).开启等级, 8);
  EXPECT_EQ(std::next(data().功能开启.begin(), 6)->first, progression::功能类型::抽奖)
      << "in the enumeration's order";
}

TEST_F(玩家Test, AStoredPieceOfAnotherTypeCountsAsThePieceOfItsSlot) {
  editPlayer([&](auto& record) {
    record.装备栏[装备类型::戒指] = piece(装备类型::项链, attributes(30, 20, 10, 5));
  });
  restart();
  ASSERT_NE(player().fun_获取装备(装备类型::戒指), nullptr);
  EXPECT_EQ(player().fun_获取装备(装备类型::戒指)->类型, 装备类型::戒指);
  EXPECT_EQ(game.text(std::string(kArea) + ".f_装备栏.f_list.#6.f_text_等级"), "Lv:3");
  EXPECT_EQ(game.text(std::string(kArea) + ".f_装备栏.f_list.#7.f_text_等级"), "Lv：1");
}

TEST_F(玩家Test, ARestartShowsTheSameBalancesLevelExperienceAndWornPieces) {
  auto& currency = progression::货币::GetInstance();
  currency.fun_增减货币(progression::货币类型::灵石, 1234);
  currency.fun_增减货币(progression::货币类型::能量, -4);
  fillExperience();
  player().fun_升级();
  player().fun_增加经验值(37);
  player().fun_增加装备(piece(装备类型::鞋子, attributes(30, 20, 10, 5)));
  editPlayer([&](auto& record) { record.当前等级突破几率 = 77; });
  game.focusLost();
  restart();

  EXPECT_EQ(game.text("ui_Game.f_ui_顶部.f_Label_灵石"), "1.33k");
  EXPECT_EQ(game.text("ui_Game.f_ui_顶部.f_Label_能量"), "6");
  EXPECT_EQ(data().等级.Value(), 2);
  EXPECT_EQ(data().经验值.Value(), 37);
  EXPECT_EQ(data().当前等级突破几率, 77);
  EXPECT_EQ(area("f_text_等级"), "练气二阶");
  const auto bar = game.dump(std::string(kArea) + ".f_bar_进度条");
  EXPECT_EQ(bar["value"], 37);
  EXPECT_EQ(bar["max"], 120);
  EXPECT_EQ(area("f_text_战力"), "战力：26");
  EXPECT_EQ(game.text(std::string(kArea) + ".f_装备栏.f_list.#4.f_text_等级"), "Lv:3");
}

TEST_F(玩家Test, ADueBreakthroughStillShowsItsRedDotAfterARestart) {
  fillExperience();
  // Nothing in the new session gains experience before the check, so the red dot has to be raised
  // from the loaded data.
  restart();
  EXPECT_TRUE(data().是否需要突破.Value());
  EXPECT_TRUE(redDotShown());
}

}  // namespace
