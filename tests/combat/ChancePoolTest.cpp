#include "combat/ChancePool.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/EnumNames.h"
#include "support/DebugLogCapture.h"
#include "support/ManualRuntime.h"

namespace {

// The equipment system's quality list, declared here so the pool is tested on its own (under a
// name of its own: it is compiled together with tests that see the real one).
XIANTU_ENUM(样本品质, 凡阶, 黄阶, 玄阶, 地阶, 天阶, 神阶);

using QualityPool = combat::ChancePool<样本品质>;
using Mode = QualityPool::NormalizationMode;
using combat::ChancePoolItem;

// An empty pool of handles with a null default logs this on a draw, and GetChance logs the same
// text when it is asked about an empty pool.
constexpr const char* kPoolWarning = "Don't use a pool if it doesn't have at least one item.";
// One warning leaves three log entries, in this order. Comparing against the whole list checks the
// count and the order as well as the levels.
const std::vector<std::string> kWarnedThreeWays = {"info", "warning", "error"};

// The pool the game forges equipment with.
QualityPool ForgingPool() {
  QualityPool pool;
  const std::array<int, 6> weights = {150, 80, 50, 30, 10, 5};
  for (样本品质 quality : framework::enumValues<样本品质>()) {
    pool.AddItem(quality, weights[static_cast<std::size_t>(quality)]);
  }
  return pool;
}

// Keeps entry order and repeats, so comparing the result also shows where an entry sits. The
// floats are compared exactly.
std::vector<float> WeightsOf(const QualityPool& pool) {
  std::vector<float> weights;
  for (const auto& entry : pool.Items())
    weights.push_back(entry.probability);
  return weights;
}

std::vector<样本品质> ItemsOf(const QualityPool& pool) {
  std::vector<样本品质> items;
  for (const auto& entry : pool.Items())
    items.push_back(entry.item);
  return items;
}

// Equality by name lets two separate allocations count as the same item when a pool holds handles
// to them.
struct Demon {
  std::string name;
  bool operator==(const Demon&) const = default;
};
struct Rock {};  // no equality of its own: compared by identity

class ChancePoolTest : public ::testing::Test {
 protected:
  // Counts the debug view's redraws.
  void Watch(QualityPool& pool) {
    pool.visualizer = [this](const std::vector<ChancePoolItem<样本品质>>&, const std::string&) {
      ++redraws;
    };
  }

  // Declared before the log capture, so it is built first and destroyed last.
  testing_support::ManualRuntime game;
  combat_testing::DebugLogCapture debugLog;
  int redraws = 0;
};

TEST_F(ChancePoolTest, EmptyPoolDrawsItsDefaultAndAValueDefaultWarnsNobody) {
  QualityPool unset;
  EXPECT_EQ(unset.GetItem(), 样本品质::凡阶);
  QualityPool withDefault(样本品质::神阶);
  EXPECT_EQ(withDefault.GetItem(), 样本品质::神阶);
  QualityPool withCapacity(样本品质::玄阶, 6);
  EXPECT_EQ(withCapacity.GetItem(), 样本品质::玄阶);
  EXPECT_TRUE(withCapacity.Items().empty());
  EXPECT_TRUE(debugLog.levelsOf(kPoolWarning).empty());
}

TEST_F(ChancePoolTest, EmptyHandlePoolWarnsOnlyWhenItsDefaultIsNull) {
  combat::ChancePool<std::shared_ptr<Demon>> nullDefault;
  EXPECT_EQ(nullDefault.GetItem(), nullptr);
  EXPECT_EQ(debugLog.levelsOf(kPoolWarning), kWarnedThreeWays);

  const auto fallback = std::make_shared<Demon>(Demon{"山魈"});
  combat::ChancePool<std::shared_ptr<Demon>> withDefault(fallback);
  EXPECT_EQ(withDefault.GetItem(), fallback);
  // The capture keeps earlier messages, so the three from the first pool are still counted; a
  // warning from the second would raise the number to six.
  EXPECT_EQ(debugLog.levelsOf(kPoolWarning).size(), 3u) << "no further warning";
}

TEST_F(ChancePoolTest, AllZeroWeightsAlwaysDrawTheFirstEntry) {
  QualityPool pool(样本品质::神阶, {{样本品质::玄阶, 0}, {样本品质::黄阶, 0}, {样本品质::地阶, 0}});
  for (int draw = 0; draw < 200; ++draw)
    ASSERT_EQ(pool.GetItem(), 样本品质::玄阶) << draw;
}

TEST_F(ChancePoolTest, ZeroWeightAfterTheFirstEntryIsNeverDrawn) {
  QualityPool pool(
      {{样本品质::凡阶, 1}, {样本品质::黄阶, 0}, {样本品质::玄阶, 1}, {样本品质::地阶, 0}});
  int first = 0, third = 0;
  for (int draw = 0; draw < 2000; ++draw) {
    const 样本品质 drawn = pool.GetItem();
    ASSERT_TRUE(drawn == 样本品质::凡阶 || drawn == 样本品质::玄阶) << framework::enumName(drawn);
    (drawn == 样本品质::凡阶 ? first : third)++;
  }
  EXPECT_GT(first, 800);
  EXPECT_GT(third, 800);
}

TEST_F(ChancePoolTest, ForgingWeightsGiveTheirSharesOverTenThousandSeededDraws) {
  game.runtime.random().setSeed(20240611);
  const QualityPool pool = ForgingPool();
  constexpr int kDraws = 10000;
  std::array<int, 6> counts{};
  for (int draw = 0; draw < kDraws; ++draw)
    ++counts[static_cast<std::size_t>(pool.GetItem())];

  const std::array<double, 6> weights = {150, 80, 50, 30, 10, 5};
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double share = weights[i] / 325.0;
    const double expected = kDraws * share;
    // Four standard deviations of a binomial count: a fair pool stays inside.
    const double tolerance = 4 * std::sqrt(kDraws * share * (1 - share));
    EXPECT_NEAR(counts[i], expected, tolerance) << framework::enumName(static_cast<样本品质>(i));
  }
}

TEST_F(ChancePoolTest, SameSeedRepeatsTheDraws) {
  const QualityPool pool = ForgingPool();
  auto drawFifty = [&](std::uint64_t seed) {
    game.runtime.random().setSeed(seed);
    std::vector<样本品质> drawn;
    for (int i = 0; i < 50; ++i)
      drawn.push_back(pool.GetItem());
    return drawn;
  };
  EXPECT_EQ(drawFifty(7), drawFifty(7));
  EXPECT_NE(drawFifty(7), drawFifty(8));
}

// One row of the AddItem table: whether 黄阶 is already in the pool, and whether the call may
// overwrite its weight.
struct AddItemCase {
  const char* name;
  bool exists;
  bool refresh;
  std::vector<float>
      weights;  // after AddItem(黄阶, 99, refresh) on {凡阶:150} or {凡阶:150, 黄阶:80}
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const AddItemCase& c, std::ostream* out) {
  *out << c.name;
}

class ChancePoolAddItem : public ChancePoolTest,
                          public ::testing::WithParamInterface<AddItemCase> {};

TEST_P(ChancePoolAddItem, SetsOrAppendsAndAlwaysRedraws) {
  QualityPool pool({{样本品质::凡阶, 150}});
  if (GetParam().exists) pool._AddItem(样本品质::黄阶, 80);
  Watch(pool);
  pool.AddItem(样本品质::黄阶, 99, GetParam().refresh);
  EXPECT_EQ(WeightsOf(pool), GetParam().weights);
  EXPECT_EQ(ItemsOf(pool), (std::vector{样本品质::凡阶, 样本品质::黄阶}));
  EXPECT_EQ(redraws, 1);
}

// The refresh flag matters only for an entry that exists: ExistingKept leaves 80 in place, while
// both New cases append 99 whatever the flag. All four still redraw once.
INSTANTIATE_TEST_SUITE_P(ChancePool, ChancePoolAddItem,
                         ::testing::Values(AddItemCase{"ExistingRefreshed", true, true, {150, 99}},
                                           AddItemCase{"ExistingKept", true, false, {150, 80}},
                                           AddItemCase{"NewWithRefresh", false, true, {150, 99}},
                                           AddItemCase{
                                               "NewWithoutRefresh", false, false, {150, 99}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChancePoolTest,
       UnderscoreAddItemDuplicatesWhichGetChanceReadsFromTheFrontAndRemoveFromTheBack) {
  QualityPool pool;
  Watch(pool);
  pool._AddItem(样本品质::黄阶, 10);
  pool._AddItem(样本品质::玄阶, 5);
  pool._AddItem(样本品质::黄阶, 20);
  EXPECT_EQ(redraws, 0) << "_AddItem does not redraw";
  EXPECT_EQ(pool.GetChance(样本品质::黄阶), 10);

  EXPECT_TRUE(pool.RemoveItem(样本品质::黄阶));
  EXPECT_EQ(ItemsOf(pool), (std::vector{样本品质::黄阶, 样本品质::玄阶}));
  EXPECT_EQ(WeightsOf(pool), (std::vector<float>{10, 5}));
  EXPECT_EQ(redraws, 1);

  EXPECT_FALSE(pool.RemoveItem(样本品质::神阶));
  EXPECT_EQ(redraws, 1) << "a miss does not redraw";
  EXPECT_TRUE(pool.RemoveItem(样本品质::黄阶));
  EXPECT_TRUE(pool.RemoveItem(样本品质::玄阶));
  EXPECT_FALSE(pool.RemoveItem(样本品质::玄阶)) << "empty pool";
  EXPECT_EQ(redraws, 3);
}

TEST_F(ChancePoolTest, GetChanceOfAnAbsentItemIsMinusOneWithTheWarningThreeWays) {
  const QualityPool pool = ForgingPool();
  EXPECT_EQ(pool.GetChance(样本品质::天阶), 10);
  EXPECT_TRUE(debugLog.levelsOf(kPoolWarning).empty());
  QualityPool empty;
  EXPECT_EQ(empty.GetChance(样本品质::天阶), -1);
  EXPECT_EQ(debugLog.levelsOf(kPoolWarning), kWarnedThreeWays);
}

TEST_F(ChancePoolTest, SetChanceRedrawsOnlyWhenNoEntryExisted) {
  QualityPool pool({{样本品质::凡阶, 1}, {样本品质::黄阶, 2}});
  Watch(pool);
  pool.SetChance(样本品质::黄阶, 0.5f);
  EXPECT_EQ(WeightsOf(pool), (std::vector<float>{1, 0.5f}));
  EXPECT_EQ(redraws, 0);

  pool.SetChance(样本品质::神阶, 3, false);
  EXPECT_EQ(pool.Items().size(), 2u);
  EXPECT_EQ(redraws, 1) << "redrawn although nothing was added";

  pool.SetChance(样本品质::神阶, 3);
  EXPECT_EQ(ItemsOf(pool), (std::vector{样本品质::凡阶, 样本品质::黄阶, 样本品质::神阶}));
  EXPECT_EQ(pool.GetChance(样本品质::神阶), 3);
  EXPECT_EQ(redraws, 2);
}

struct CopyChanceCase {
  const char* name;
  std::vector<ChancePoolItem<样本品质>> source;
  样本品质 item;
  bool copied;
  std::vector<float> weights;  // of the target {凡阶:1, 黄阶:2, 黄阶:3} afterwards
};

void PrintTo(const CopyChanceCase& c, std::ostream* out) {
  *out << c.name;
}

class ChancePoolCopyChance : public ChancePoolTest,
                             public ::testing::WithParamInterface<CopyChanceCase> {};

TEST_P(ChancePoolCopyChance, TakesTheSamePositionElseTheSourcesFirstEntry) {
  QualityPool target({{样本品质::凡阶, 1}, {样本品质::黄阶, 2}, {样本品质::黄阶, 3}});
  const QualityPool source(GetParam().source);
  Watch(target);
  EXPECT_EQ(target.CopyChanceFrom(GetParam().item, source), GetParam().copied);
  EXPECT_EQ(WeightsOf(target), GetParam().weights);
  EXPECT_EQ(redraws, GetParam().copied ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChancePool, ChancePoolCopyChance,
    ::testing::Values(
        CopyChanceCase{"SamePosition",
                       {{样本品质::黄阶, 10}, {样本品质::黄阶, 20}, {样本品质::黄阶, 30}},
                       样本品质::黄阶,
                       true,
                       {1, 20, 3}},
        CopyChanceCase{"SearchedFromTheFront",
                       {{样本品质::黄阶, 40}, {样本品质::凡阶, 50}, {样本品质::黄阶, 60}},
                       样本品质::黄阶,
                       true,
                       {1, 40, 3}},
        CopyChanceCase{
            "PositionBeyondTheSource", {{样本品质::黄阶, 70}}, 样本品质::黄阶, true, {1, 70, 3}},
        CopyChanceCase{
            "AbsentFromTheSource", {{样本品质::凡阶, 80}}, 样本品质::黄阶, false, {1, 2, 3}},
        CopyChanceCase{
            "AbsentFromTheTarget", {{样本品质::神阶, 90}}, 样本品质::神阶, false, {1, 2, 3}},
        CopyChanceCase{"EmptySource", {}, 样本品质::凡阶, false, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NormalizeCase {
  const char* name;
  Mode mode;
  std::vector<float> weights;
};

void PrintTo(const NormalizeCase& c, std::ostream* out) {
  *out << c.name;
}

class ChancePoolNormalize : public ChancePoolTest,
                            public ::testing::WithParamInterface<NormalizeCase> {};

TEST_P(ChancePoolNormalize, ScalesWeightsKeepingOrderWithoutRedraw) {
  QualityPool pool({{样本品质::地阶, 1}, {样本品质::凡阶, 1}, {样本品质::天阶, 2}});
  Watch(pool);
  pool.Normalize(GetParam().mode);
  EXPECT_EQ(WeightsOf(pool), GetParam().weights);
  EXPECT_EQ(ItemsOf(pool), (std::vector{样本品质::地阶, 样本品质::凡阶, 样本品质::天阶}));
  EXPECT_EQ(redraws, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChancePool, ChancePoolNormalize,
    ::testing::Values(NormalizeCase{"ZeroToOne", Mode::From_0_to_1, {0.25f, 0.25f, 0.5f}},
                      NormalizeCase{"Percent", Mode::_100percents, {25, 25, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChancePoolTest, NormalizeDefaultsToPercentAndLeavesAZeroSumPoolAlone) {
  static_assert(sizeof(Mode) == 1 && static_cast<int>(Mode::_100percents) == 1);
  QualityPool pool({{样本品质::凡阶, 3}, {样本品质::黄阶, 1}});
  pool.Normalize();
  EXPECT_EQ(WeightsOf(pool), (std::vector<float>{75, 25}));

  QualityPool zeros({{样本品质::凡阶, 0}, {样本品质::黄阶, 0}});
  zeros.Normalize(Mode::From_0_to_1);
  EXPECT_EQ(WeightsOf(zeros), (std::vector<float>{0, 0})) << "no NaN weights";
  EXPECT_EQ(zeros.GetItem(), 样本品质::凡阶);
  EXPECT_EQ(debugLog.levelsOf("Can't normalize a pool whose weights sum to 0.").size(), 1u);
}

TEST_F(ChancePoolTest, PoolInfoTexts) {
  QualityPool unnamedEmpty;
  EXPECT_EQ(unnamedEmpty.GetPoolInfo(), "Pool info. Number of items: 0");

  QualityPool forging = ForgingPool();
  EXPECT_EQ(forging.GetPoolInfo(),
            "Pool info. Number of items: 6 凡阶:150 黄阶:80 玄阶:50 地阶:30 天阶:10 神阶:5");

  QualityPool fractions({{样本品质::凡阶, 0.25f}, {样本品质::黄阶, 1e-5f}, {样本品质::凡阶, 2.5f}});
  fractions.poolName = "品质";
  EXPECT_EQ(fractions.GetPoolInfo(),
            "Pool info. Name: 品质 Number of items: 3 凡阶:0.25 黄阶:1E-05 凡阶:2.5");

  QualityPool named;
  named.poolName = "空";
  EXPECT_EQ(named.GetPoolInfo(), "Pool info. Name: 空 Number of items: 0");

  fractions.ShowPoolInfoInConsole();
  EXPECT_EQ(debugLog.levelsOf("Pool info. Name: 品质 Number of items: 3"),
            std::vector<std::string>{"info"});
}

TEST_F(ChancePoolTest, ConstructionAndCopiesTakeDefaultAndEntriesButNotNameOrView) {
  const std::vector<ChancePoolItem<样本品质>> entries = {{样本品质::天阶, 4}, {样本品质::凡阶, 6}};
  QualityPool source(样本品质::地阶, entries);
  source.poolName = "源";
  Watch(source);

  QualityPool copy(source);
  EXPECT_EQ(copy.defaultItem, 样本品质::地阶);
  EXPECT_EQ(copy.Items(), entries);
  EXPECT_TRUE(copy.poolName.empty());
  EXPECT_FALSE(copy.visualizer);

  source.SetChance(样本品质::天阶, 100);
  EXPECT_EQ(copy.GetChance(样本品质::天阶), 4) << "entries are copies";

  QualityPool target;
  target.poolName = "目标";
  target.AddItem(样本品质::神阶, 1);
  const int before = redraws;
  source.MakeDeepCopyFrom(source);
  EXPECT_EQ(WeightsOf(source), (std::vector<float>{100, 6})) << "copying from itself keeps entries";
  EXPECT_EQ(redraws, before + 1);

  target.MakeDeepCopyFrom(source);
  EXPECT_EQ(target.poolName, "目标");
  EXPECT_EQ(ItemsOf(target), (std::vector{样本品质::天阶, 样本品质::凡阶}));
  EXPECT_EQ(target.defaultItem, 样本品质::地阶);
}

TEST_F(ChancePoolTest, HandleItemsMatchByTheirOwnEqualityAndAreSharedByCopies) {
  combat::ChancePool<std::shared_ptr<Demon>> demons;
  const auto fox = std::make_shared<Demon>(Demon{"狐妖"});
  demons.AddItem(fox, 3);
  // Equal by name to the fox already stored, so this call updates the weight from 3 to 7 instead
  // of adding a second entry.
  demons.AddItem(std::make_shared<Demon>(Demon{"狐妖"}), 7);
  ASSERT_EQ(demons.Items().size(), 1u) << "an equal demon is the same item";
  EXPECT_EQ(demons.GetChance(std::make_shared<Demon>(Demon{"狐妖"})), 7);

  combat::ChancePool<std::shared_ptr<Demon>> copy(demons);
  // The stored handle is still the first fox, and the copied pool points to the same object:
  // copying a pool duplicates the handles, not the demons.
  EXPECT_EQ(copy.Items()[0].item.get(), fox.get());
  EXPECT_EQ(copy.GetItem(), fox);

  // Rock has no equality operator, so two rocks stay separate entries and removing one leaves the
  // other to be drawn.
  Rock first, second;
  combat::ChancePool<Rock*> rocks;
  rocks.AddItem(&first, 1);
  rocks.AddItem(&second, 1);
  EXPECT_EQ(rocks.Items().size(), 2u) << "rocks without equality compare by identity";
  EXPECT_TRUE(rocks.RemoveItem(&first));
  EXPECT_EQ(rocks.GetItem(), &second);
}

TEST_F(ChancePoolTest, HandlePoolInfoReadsThePointee) {
  combat::ChancePool<std::shared_ptr<样本品质>> pool;
  pool._AddItem(std::make_shared<样本品质>(样本品质::玄阶), 2);
  pool._AddItem(nullptr, 1);
  Rock rock;
  combat::ChancePool<Rock*> rocks;
  rocks._AddItem(&rock, 1);
  EXPECT_EQ(pool.GetPoolInfo(), "Pool info. Number of items: 2 玄阶:2 :1");
  EXPECT_EQ(rocks.GetPoolInfo(), "Pool info. Number of items: 1 Rock:1");
}

}  // namespace
