// The drop window: the worn piece above the new one, arrows comparing them, selling,
// wearing with its swap, and the auto-replace toggle.
#include "combat/窗口_除妖奖励.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "combat/SlayingFixture.h"
#include "framework/StringExtensions.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Root.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "support/PlacedRecord.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_JiangLi.h"
#include "ui/bindings/WuQiitem.h"
#include "ui/bindings/ZhuangBeiXinXi.h"

namespace {

using combat::窗口_除妖奖励;
using combat_testing::SlayingFixture;
using progression::Data_装备数据;
using progression::任务类型;
using progression::装备品质;
using progression::装备类型;

// Icons of the comparison arrows. Equal values and the worn piece have an empty icon instead.
constexpr const char* kUp = "ui://Main/箭头_上升";
constexpr const char* kDown = "ui://Main/箭头_下降";

class DropWindowTest : public SlayingFixture {
 protected:
  // Shows the window as a forge does, with that pair.
  窗口_除妖奖励& drop(const Data_装备数据& offered, std::optional<Data_装备数据> worn = {}) {
    if (worn) player().fun_增加装备(*worn);
    auto* window = gameui::UIManager::Instance().ShowWindow<窗口_除妖奖励>(false);
    window->fun_初始化(offered, worn);
    game.advance(0.3);  // the opening animation
    return *window;
  }
  窗口_除妖奖励& window() { return *gameui::UIManager::Instance().GetWindow<窗口_除妖奖励>(); }
  bool shown() {
    auto* window = gameui::UIManager::Instance().GetWindow<窗口_除妖奖励>();
    return window && window->isShowing();
  }
  ui::List& entries() { return *window().frame()->f_List_奖励列表; }
  Main::ZhuangBeiXinXi& entry(int index) {
    return *dynamic_cast<Main::ZhuangBeiXinXi*>(entries().itemAt(index));
  }
  std::vector<std::string> rowTitles(int index) {
    std::vector<std::string> titles;
    for (int i = 0; i < entry(index).f_list->numItems(); ++i)
      titles.push_back(entry(index).f_list->itemAt(i)->text());
    return titles;
  }
  std::vector<std::string> rowArrows(int index) {
    std::vector<std::string> arrows;
    for (int i = 0; i < entry(index).f_list->numItems(); ++i)
      arrows.push_back(entry(index).f_list->itemAt(i)->icon());
    return arrows;
  }
  ui::Color tagColour(int index) {
    auto* title = dynamic_cast<ui::Text*>(entry(index).f_label_是否新装备->child("title"));
    return title ? title->color() : ui::Color{};
  }
  void closeWith(const char* button) {
    game.click(std::string("窗口_除妖奖励.f_frame.") + button);
    game.advance(0.3);  // the closing animation
  }

  // Both pieces are for the same slot and lie far apart in level, quality and rolls, so each
  // attribute and the combat power compare the same way.
  const Data_装备数据 weak = piece(装备类型::护盾, 装备品质::凡阶, 1, {30, 10, 5, 1});
  const Data_装备数据 strong = piece(装备类型::护盾, 装备品质::神阶, 100, {49, 19, 9, 4});
};

TEST_F(DropWindowTest, ADropIntoAnEmptySlotShowsTheNewPieceAloneWithoutArrows) {
  drop(piece96());
  ASSERT_EQ(entries().numItems(), 1);
  Main::ZhuangBeiXinXi& only = entry(0);
  EXPECT_EQ(only.f_label_是否新装备->text(), "新装备");
  EXPECT_EQ(tagColour(0), (ui::Color{0, 255, 0, 255}));
  // This level and quality multiply the rolls by 30: 40 becomes 1200, shown as 1.2k, while 15
  // becomes 450 and is short enough to stay as it is.
  EXPECT_EQ(rowTitles(0),
            (std::vector<std::string>{"生命值：1.2k", "攻击力：450", "防御力：210", "敏捷力：60"}));
  EXPECT_EQ(rowArrows(0), (std::vector<std::string>{"", "", "", ""}));
  // The attributes 1200, 450, 210 and 60 sum to 1920, and a tenth of that is the combat power.
  EXPECT_EQ(only.f_label_战力->text(), "战力:192");
  EXPECT_EQ(only.f_label_战力->icon(), "");
  EXPECT_EQ(only.f_label_出售价格->text(), "售价96");
  EXPECT_EQ(only.f_label_武器类型->text(), "武器");
  Main::WuQiitem& item = *only.f_武器item;
  EXPECT_EQ(item.icon(), piece96().图标);
  EXPECT_EQ(item.f_text_等级->text(), "Lv:10");
  EXPECT_EQ(item.f_text_品质->text(), "玄阶");
  EXPECT_EQ(item.f_边框->url(), "ui://Main/玄阶");
  // The background is painted from the colour text stored in the piece, which has to parse as a
  // hex colour.
  EXPECT_EQ(item.f_背景->fillColor(), ui::Color::parse("#117655").value());
}

TEST_F(DropWindowTest, WearingIntoAnEmptySlotCountsAWearAndCloses) {
  // Set before the drop, so the count starts at zero and the wear is the one step it can gain.
  trackTask(任务类型::除妖穿戴装备);
  drop(piece96());
  closeWith("f_btn_装备");
  EXPECT_FALSE(shown());
  EXPECT_EQ(taskSteps(), 1);
  ASSERT_NE(player().fun_获取装备(装备类型::武器), nullptr);
  // Compares the whole piece, so a wear that lost or changed a field would fail.
  EXPECT_EQ(*player().fun_获取装备(装备类型::武器), piece96());
}

// Two sets of rolls and the arrows expected on the new piece, in the order of the rolls: 生命值, 攻击力,
// 防御力, 敏捷力. An empty string means no arrow.
struct ArrowCase {
  const char* name;
  std::array<std::int32_t, 4> offeredRolls;
  std::array<std::int32_t, 4> wornRolls;
  std::array<const char*, 4> rowArrows;
  const char* powerArrow;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case by its name
// instead of its raw bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.name;
}

class DropArrows : public DropWindowTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(DropArrows, MarkEachAttributeAndTheCombatPowerOfTheNewPiece) {
  const ArrowCase c = GetParam();
  // Both pieces share type, quality and level, so the rolls alone decide the arrows.
  drop(piece(装备类型::头盔, 装备品质::黄阶, 5, c.offeredRolls),
       piece(装备类型::头盔, 装备品质::黄阶, 5, c.wornRolls));
  ASSERT_EQ(entries().numItems(), 2);
  EXPECT_EQ(entry(0).f_label_是否新装备->text(), "已装备") << "the worn piece stands first";
  EXPECT_EQ(tagColour(0), (ui::Color{255, 0, 0, 255}));
  // The worn piece is the yardstick and carries no arrows, whichever of the two is better.
  EXPECT_EQ(rowArrows(0), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(entry(0).f_label_战力->icon(), "");
  EXPECT_EQ(entry(1).f_label_是否新装备->text(), "新装备");
  EXPECT_EQ(rowArrows(1), std::vector<std::string>(c.rowArrows.begin(), c.rowArrows.end()));
  EXPECT_EQ(entry(1).f_label_战力->icon(), c.powerArrow);
  // Label_text draws no icon; the window shows the arrow beside the label itself.
  EXPECT_EQ(entry(1).child(窗口_除妖奖励::k战力箭头)->icon(), c.powerArrow);
}

// The mixed case has rolls 41, 14, 7, 2 against 40, 15, 7, 2. Both sum to 64, so the combat power
// is equal and has no arrow, although one attribute rises and another falls.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, DropArrows,
    ::testing::Values(
        ArrowCase{
            "every attribute higher", {40, 15, 7, 2}, {30, 10, 5, 1}, {kUp, kUp, kUp, kUp}, kUp},
        ArrowCase{"every attribute equal", {40, 15, 7, 2}, {40, 15, 7, 2}, {"", "", "", ""}, ""},
        ArrowCase{"every attribute lower",
                  {30, 10, 5, 1},
                  {40, 15, 7, 2},
                  {kDown, kDown, kDown, kDown},
                  kDown},
        ArrowCase{
            "mixed, equal in sum", {41, 14, 7, 2}, {40, 15, 7, 2}, {kUp, kDown, "", ""}, ""}));

TEST_F(DropWindowTest, WearingOverAWornPieceSwapsTheEntriesAndSellingThenCountsBoth) {
  drop(strong, weak);
  closeWith("f_btn_装备");  // the toggle is off: the window stays with the swapped pair
  ASSERT_TRUE(shown());
  EXPECT_EQ(*player().fun_获取装备(装备类型::护盾), strong);
  ASSERT_EQ(entries().numItems(), 2);
  EXPECT_EQ(entry(0).f_label_是否新装备->text(), "已装备");
  // The entries are refilled after the swap: the strong piece is now the worn one above, and the
  // weak one is on offer below.
  EXPECT_EQ(entry(0).f_label_出售价格->text(), "售价" + std::to_string(strong.出售价格));
  EXPECT_EQ(entry(1).f_label_是否新装备->text(), "新装备");
  EXPECT_EQ(entry(1).f_label_出售价格->text(), "售价2");
  // The arrows are worked out anew for the swapped pair, so the piece taken off now loses in all
  // four attributes.
  EXPECT_EQ(rowArrows(1), (std::vector<std::string>{kDown, kDown, kDown, kDown}));

  // The task is set after the swap, so the wear itself cannot add to the count read below.
  trackTask(任务类型::除妖出售装备);
  const double stones0 = stones();
  closeWith("f_btn_出售");
  EXPECT_FALSE(shown());
  EXPECT_EQ(stones(), stones0 + 2) << "the piece taken off is the one sold";
  EXPECT_EQ(taskSteps(), 1);
  // The wear step of the same sale, counted on a wear task.
  trackTask(任务类型::除妖穿戴装备);
  // This piece is for the empty weapon slot and is sold without being worn, so a wear step here
  // can come just from the earlier swap.
  drop(piece96());
  closeWith("f_btn_出售");
  EXPECT_EQ(taskSteps(), 1) << "once a swap happened, every later sale also counts a wear";
}

TEST_F(DropWindowTest, WearingAgainAfterASwapSwapsBack) {
  drop(strong, weak);
  closeWith("f_btn_装备");
  // After the first tap the weak piece is the one on offer, so the same button now puts it back on
  // and offers the strong one again.
  closeWith("f_btn_装备");
  ASSERT_TRUE(shown());
  EXPECT_EQ(*player().fun_获取装备(装备类型::护盾), weak);
  EXPECT_EQ(entry(1).f_label_出售价格->text(), "售价" + std::to_string(strong.出售价格));
}

TEST_F(DropWindowTest, WithAutoReplaceWearingSellsThePieceTakenOffAndCloses) {
  drop(strong, weak);
  // With the toggle on there is no second decision to make: the piece taken off is sold in the
  // same tap and the window closes.
  game.click("窗口_除妖奖励.f_frame.f_btn_自动替换");
  EXPECT_TRUE(window().是否自动出售装备);
  EXPECT_TRUE(window().frame()->f_btn_自动替换->selected());
  const double stones0 = stones();
  closeWith("f_btn_装备");
  EXPECT_FALSE(shown());
  EXPECT_EQ(*player().fun_获取装备(装备类型::护盾), strong);
  // The gain is the weak piece's price, which shows that the old piece was sold and not the new
  // one.
  EXPECT_EQ(stones(), stones0 + weak.出售价格);
  EXPECT_EQ(logCount("出售装备！！！"), 1);

  drop(piece96());
  EXPECT_TRUE(window().是否自动出售装备) << "the toggle keeps its state between drops";
  game.click("窗口_除妖奖励.f_frame.f_btn_自动替换");
  EXPECT_FALSE(window().是否自动出售装备);
}

TEST_F(DropWindowTest, SellingAPieceWorth96PaysItAndLogsTheSale) {
  trackTask(任务类型::除妖出售装备);
  drop(piece96());
  // Read after the drop is shown, so the difference covers the sale alone.
  const double stones0 = stones();
  closeWith("f_btn_出售");
  EXPECT_EQ(stones(), stones0 + 96);
  EXPECT_EQ(logCount("出售装备！！！"), 1);
  EXPECT_EQ(taskSteps(), 1);
  EXPECT_FALSE(shown());
}

TEST_F(DropWindowTest, ASecondTapWhileClosingSellsNothingMore) {
  drop(piece96());
  const double stones0 = stones();
  // Clicked directly and not through closeWith(), which would let the closing end first. No game
  // time passes between the two clicks, so the second one meets a window that is still closing.
  game.click("窗口_除妖奖励.f_frame.f_btn_出售");
  game.click("窗口_除妖奖励.f_frame.f_btn_出售");
  game.advance(0.3);
  EXPECT_EQ(stones(), stones0 + 96);
}

TEST_F(DropWindowTest, LargeValuesAreAbbreviatedButThePriceIsNot) {
  drop(strong);  // 29400, 11400, 5400, 2400; sells for 2430
  // Expected texts go through the game's own formatter, so the test ties the window to it without
  // fixing how it abbreviates.
  const auto fmt = [](const char* n) { return framework::StringExtensions::FormatString(n); };
  EXPECT_EQ(rowTitles(0),
            (std::vector<std::string>{"生命值：" + fmt("29400"), "攻击力：" + fmt("11400"),
                                      "防御力：" + fmt("5400"), "敏捷力：" + fmt("2400")}));
  // Without this, the rows above would also pass if the formatter returned its input unchanged.
  EXPECT_NE(fmt("29400"), "29400");
  // The sum 29400 + 11400 + 5400 + 2400 is 48600, and a tenth of it is 4860.
  EXPECT_EQ(entry(0).f_label_战力->text(), "战力:" + fmt("4860"));
  EXPECT_EQ(entry(0).f_label_出售价格->text(), "售价2430");
}

TEST_F(DropWindowTest, AnUnreadableColourLeavesTheBackgroundClear) {
  Data_装备数据 odd = piece96();
  // Text that does not parse must end in a transparent background, not in an error or in the
  // colour of an earlier piece.
  odd.品质颜色 = "not a colour";
  drop(odd);
  EXPECT_EQ(entry(0).f_武器item->f_背景->fillColor(), ui::Color::transparent());
}

// ---- Nobody looking (a fast-forward) ----

struct UnseenCase {
  const char* name;
  bool autoReplace;
  std::vector<const char*> steps;  // "drop", "drop alone", "wear", "sell"
};
void PrintTo(const UnseenCase& c, std::ostream* os) {
  *os << c.name;
}

class DropUnseen : public DropWindowTest, public ::testing::WithParamInterface<UnseenCase> {
 protected:
  // Plays the steps, the root unseen or not, then describes the entries once seen.
  std::string play(bool unseen) {
    ui::Root& root = game.session().root();
    root.setUnseen(unseen);
    for (const std::string step : GetParam().steps) {
      if (step == "drop") drop(strong, weak);
      if (step == "drop alone") drop(piece96());
      window().是否自动出售装备 = GetParam().autoReplace;
      if (step == "wear") window().fun_装备();
      if (step == "sell") window().fun_出售();
      game.advance(0.3);
    }
    root.setUnseen(false);
    std::string seen;
    for (int i = 0; i < entries().numItems(); ++i) {
      Main::ZhuangBeiXinXi& shown = entry(i);
      seen += shown.f_label_是否新装备->text() + " " + shown.f_label_出售价格->text() + " " +
              shown.f_label_战力->text() + " " + shown.f_label_战力->icon() + " " +
              shown.f_武器item->f_text_等级->text() + ":";
      for (const std::string& row : rowTitles(i))
        seen += " " + row;
      for (const std::string& arrow : rowArrows(i))
        seen += " " + arrow;
      seen += "\n";
    }
    return seen;
  }
};

TEST_P(DropUnseen, ShowsOnceSeenTheEntriesItWouldHaveShownAtOnce) {
  const std::string atOnce = play(false);
  ASSERT_FALSE(atOnce.empty());
  EXPECT_EQ(play(true), atOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DropUnseen,
    ::testing::Values(UnseenCase{"a drop", false, {"drop"}},
                      UnseenCase{"a drop over another", false, {"drop alone", "drop"}},
                      UnseenCase{"a swap that stays open", false, {"drop", "wear"}},
                      UnseenCase{"a swap that sells and closes", true, {"drop", "wear"}},
                      UnseenCase{"a sale, then a drop", false, {"drop", "sell", "drop alone"}}));

// ---- Closing and the fight cycle ----

struct RestartCase {
  // Names the case in test output; the flag beside it is the one setting that differs between the
  // two runs.
  const char* name;
  bool autoSlaying;
};
void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

// Runs one scenario with the auto-slaying flag on and off, as the flag decides whether closing the
// window starts the fight's fill again.
class DropClosing : public DropWindowTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(DropClosing, RestartsTheFillOnlyWhenAutoSlayingIsSet) {
  uncapExperience();
  testing_support::editRecord(slaying(), [&](combat::Data_除妖数据& record) {
    record.是否自动除妖 = GetParam().autoSlaying;
  });
  const double fight = slaying().除妖数据().除妖时间 + panel().f_死亡->duration();
  const int experience0 = experience();
  drop(piece96());          // 0.3 s into the fight
  closeWith("f_btn_出售");  // 0.6 s: the close animation has ended
  // The untouched fight pays at its usual time; the restarted one a fill later.
  game.advance(fight - 0.6 + 0.1);
  EXPECT_EQ(experience(), experience0 + (GetParam().autoSlaying ? 0 : 10));
  game.advance(0.5);
  EXPECT_EQ(experience(), experience0 + 10) << "one fight, one reward";
}

INSTANTIATE_TEST_SUITE_P(Flag, DropClosing,
                         ::testing::Values(RestartCase{"auto slaying", true},
                                           RestartCase{"no auto slaying", false}));

}  // namespace
