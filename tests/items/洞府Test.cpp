#include "items/洞府.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/RecordJson.h"
#include "platform/store/SqliteStore.h"
#include "support/DebugLogCapture.h"
#include "support/ManualRuntime.h"

namespace {

using items::Data_库存数据;
using items::Data_物品数据;
using items::丹药大全;
using items::洞府;
using items::物品类型;
using progression::材料大全;

// The whole stock is one record under this key, so a save replaces the full list.
constexpr const char* kStockKey = "洞府数据";

// One game on a real save file in a temp folder, which can be relaunched from that file.
class 洞府Test : public ::testing::Test {
 protected:
  洞府Test() {
    // Counts the fixtures of this process. Together with the process id it gives each test its own
    // folder, also when test processes run side by side.
    static std::atomic<int> serial = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("xiantu-cave-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(folder_);
    launch();
  }
  ~洞府Test() override {
    // The game goes first because it uses the store through plain pointers.
    game_.reset();
    store_.reset();
    std::error_code ignored;
    // The overload with an error code reports a failed removal instead of throwing, and an
    // exception leaving a destructor would end the process.
    std::filesystem::remove_all(folder_, ignored);
  }

  洞府& cave() { return 洞府::GetInstance(); }
  store::SqliteStore& store() { return *store_; }
  testing_support::ManualRuntime& game() { return *game_; }

  // Loses focus like the app does before it quits, then starts again from the file.
  void relaunch() {
    // The order matters: losing focus hands the records to the store, flush() brings them to the
    // file, and after that both can go.
    game_->runtime.setFocus(false);
    store_->flush();
    game_.reset();
    store_.reset();
    launch();
  }

  // Starts from the file as it is, without a last save.
  void relaunchWithoutSaving() {
    // Also the way to load a record that a test planted with store().write(): a focus loss here
    // would replace it with the stock in memory.
    game_.reset();
    store_.reset();
    launch();
  }

  // The stock as (name, count) pairs in stock order.
  std::vector<std::pair<std::string, int>> stock() {
    std::vector<std::pair<std::string, int>> held;
    for (const auto& record : cave().库存())
      held.emplace_back(record->物品数据.名称, record->数量);
    return held;
  }

  // The record the frame's commit would write now, decoded; none when the key is absent.
  std::optional<std::vector<Data_库存数据>> stored() {
    // Hands over changes still waiting for the frame's end, so a test can look without running a
    // frame. Calling stored() therefore has an effect: a changed stock is in the store afterwards.
    engine::Runtime::current().writeChangedRecords();
    const std::optional<std::string> text = store_->read(kStockKey);
    // An absent key and an empty list are different answers: nothing saved yet, and a saved stock
    // with no items.
    if (!text) return std::nullopt;
    auto decoded = framework::decodeJsonText<std::vector<Data_库存数据>>(*text);
    EXPECT_TRUE(decoded) << decoded.error;
    return decoded.value;
  }

 private:
  void launch() {
    // The store must exist before the runtime, which receives its address for both records and
    // preferences.
    store_ = std::make_unique<store::SqliteStore>(store::SqliteStore::fileIn(folder_));
    engine::RuntimeServices services;
    services.records = store_.get();
    services.preferences = store_.get();
    game_ = std::make_unique<testing_support::ManualRuntime>(services);
  }

  std::filesystem::path folder_;
  // Declared before game_, so that by default too it is destroyed after the game.
  std::unique_ptr<store::SqliteStore> store_;
  std::unique_ptr<testing_support::ManualRuntime> game_;
};

// ---- catalogue ----

struct PriceCase {
  const char* name;
  物品类型 type;
  int buy;
  int sell;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter of a
// failing case in readable form.
void PrintTo(const PriceCase& c, std::ostream* out) {
  *out << c.name << " buy " << c.buy << " sell " << c.sell;
}

// Takes WithParamInterface rather than TestWithParam, because 洞府Test already derives from
// testing::Test and a second copy of that base would be ambiguous.
class 洞府价格 : public 洞府Test,
                 public ::testing::WithParamInterface<std::pair<int, PriceCase>> {};

TEST_P(洞府价格, CatalogueEntryHasItsPlaceTypeAndPrices) {
  const auto& [position, expected] = GetParam();
  const auto& catalogue = cave().物品数据();
  ASSERT_EQ(catalogue.size(), 14u);
  const Data_物品数据& item = catalogue[static_cast<std::size_t>(position)];
  EXPECT_EQ(item.名称, expected.name);
  EXPECT_EQ(item.类型, expected.type);
  EXPECT_EQ(item.图标, expected.name);
  EXPECT_EQ(item.描述, "这是一个物品");
  EXPECT_EQ(item.购买价格, expected.buy);
  EXPECT_EQ(item.出售价格, expected.sell);
}

constexpr 物品类型 kPill = 物品类型::丹药;
constexpr 物品类型 kMaterial = 物品类型::材料;

// The number is the place in the catalogue: the eleven pills at 0 to 10, then the three materials
// at 11 to 13. An item inserted in the middle shifts the cases after it.
INSTANTIATE_TEST_SUITE_P(Cave, 洞府价格,
                         ::testing::Values(std::pair{0, PriceCase{"练气丹", kPill, 500, 50}},
                                           std::pair{1, PriceCase{"筑基丹", kPill, 800, 72}},
                                           std::pair{2, PriceCase{"破金丹", kPill, 3800, 316}},
                                           std::pair{3, PriceCase{"元婴丹", kPill, 5000, 384}},
                                           std::pair{4, PriceCase{"出窍丹", kPill, 13700, 978}},
                                           std::pair{5, PriceCase{"分神丹", kPill, 16400, 1093}},
                                           std::pair{6, PriceCase{"合体丹", kPill, 33800, 2112}},
                                           std::pair{7, PriceCase{"大乘丹", kPill, 38600, 2270}},
                                           std::pair{8, PriceCase{"渡劫丹", kPill, 67700, 3761}},
                                           std::pair{9, PriceCase{"飞升丹", kPill, 75200, 3957}},
                                           std::pair{10, PriceCase{"仙人丹", kPill, 119000, 5950}},
                                           std::pair{11, PriceCase{"灵草", kMaterial, 100, 10}},
                                           std::pair{12, PriceCase{"灵芝", kMaterial, 150, 13}},
                                           std::pair{13, PriceCase{"灵果", kMaterial, 650, 54}}));

// ---- adding and removing ----

TEST_F(洞府Test, FirstRunStartsEmptyAndSavesOnlyAtTheFirstSave) {
  EXPECT_TRUE(cave().库存().empty());
  EXPECT_FALSE(store().contains(kStockKey)) << "first-run defaults are not saved at creation";
  game().run(1);
  EXPECT_FALSE(store().contains(kStockKey));
  game().runtime.setFocus(false);
  ASSERT_TRUE(stored());
  EXPECT_TRUE(stored()->empty());
}

TEST_F(洞府Test, AddingTheSameItemTwiceKeepsOneRecordAndSavesEachTime) {
  EXPECT_TRUE(cave().fun_增减物品("灵草", 5));
  ASSERT_TRUE(stored()) << "an addition saves at once";
  EXPECT_EQ(stored()->at(0).数量.Value(), 5);

  // The enumeration overload must reach the record that the name created: 5 + 3 = 8 in one entry,
  // not two.
  EXPECT_TRUE(cave().fun_增减物品(材料大全::灵草, 3));
  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"灵草", 8}}));
  ASSERT_EQ(stored()->size(), 1u);
  EXPECT_EQ(stored()->at(0).数量.Value(), 8);
  EXPECT_EQ(stored()->at(0).物品数据, *cave().fun_查找物品("灵草"))
      << "the stock record carries the full catalogue record";
}

TEST_F(洞府Test, RemovingAllUnitsDeletesTheRecord) {
  cave().fun_增减物品("灵草", 8);
  cave().fun_增减物品("练气丹", 2);
  // Exactly the amount held, the largest removal that is accepted.
  EXPECT_TRUE(cave().fun_增减物品("灵草", -8));
  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"练气丹", 2}}));
  EXPECT_EQ(cave().fun_获取数量("灵草"), 0);
  EXPECT_FALSE(cave().fun_是否有足够的物品("灵草", 1));
  EXPECT_EQ(stored()->size(), 1u) << "the removal is saved";
}

TEST_F(洞府Test, RemovingMoreThanHeldIsRefusedAndChangesNothing) {
  cave().fun_增减物品("灵草", 8);
  EXPECT_FALSE(cave().fun_增减物品("灵草", -9));
  // -INT_MIN does not fit an int, so a check that negates the amount before comparing it with the
  // stock would overflow.
  EXPECT_FALSE(cave().fun_增减物品("灵草", INT_MIN)) << "no overflow on the largest removal";
  EXPECT_FALSE(cave().fun_增减物品("灵芝", -1)) << "nothing held";
  // None of the three refusals took a part of the stock or left an entry for 灵芝.
  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"灵草", 8}}));
  EXPECT_TRUE(cave().fun_是否有足够的物品("灵草", 8));
  EXPECT_FALSE(cave().fun_是否有足够的物品("灵草", 9));
}

TEST_F(洞府Test, RemovalSurvivesAKillBeforeTheNextFocusLoss) {
  cave().fun_增减物品("练气丹", 3);
  cave().fun_增减物品("练气丹", -1);  // a breakthrough try swallows one
  game().run(0.1);                    // the end of the frame commits
  // No focus loss comes before the restart, so the 3 - 1 = 2 found afterwards can only come from
  // the frame's own commit.
  relaunchWithoutSaving();
  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"练气丹", 2}}));
}

TEST_F(洞府Test, AmountZeroNeverCreatesARecord) {
  EXPECT_TRUE(cave().fun_增减物品("灵果", 0));
  EXPECT_TRUE(cave().库存().empty());
  EXPECT_FALSE(store().contains(kStockKey));
}

TEST_F(洞府Test, UnknownNameIsRefusedLoggedAndMakesNoRecord) {
  combat_testing::DebugLogCapture log;
  EXPECT_FALSE(cave().fun_增减物品("仙桃", 5));
  EXPECT_FALSE(cave().fun_增减物品("仙桃", -5));
  EXPECT_TRUE(cave().库存().empty());
  EXPECT_FALSE(store().contains(kStockKey));
  EXPECT_EQ(cave().fun_获取数量("仙桃"), 0);
  EXPECT_EQ(log.levelsOf("仙桃 is not an item of the catalogue"),
            (std::vector<std::string>{"error", "error"}));
}

TEST_F(洞府Test, AnAdditionPastTheLargestCountIsRefusedWhole) {
  cave().fun_增减物品("灵草", 5);
  // 5 + INT_MAX would overflow. The addition is refused as a whole instead of being cut to what
  // still fits.
  EXPECT_FALSE(cave().fun_增减物品("灵草", INT_MAX)) << "no part of it is kept and the rest lost";
  EXPECT_EQ(cave().fun_获取数量("灵草"), 5);
  // The exact limit: 5 + (INT_MAX - 5) = INT_MAX is accepted.
  EXPECT_TRUE(cave().fun_增减物品("灵草", INT_MAX - 5));
  EXPECT_EQ(cave().fun_获取数量("灵草"), INT_MAX);
}

// One limit serves the addition and the load: whatever count an addition reached, a relaunch
// finds it whole.
TEST_F(洞府Test, EveryCountAnAdditionReachesIsKeptByARelaunch) {
  const struct {
    int held;
    int added;
  } cases[] = {{95'000, 10'000}, {98'901, 1}, {129'599, 1}, {INT_MAX - 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.added));
    cave().fun_增减物品("灵草", c.held - cave().fun_获取数量("灵草"));
    ASSERT_TRUE(cave().fun_增减物品("灵草", c.added));
    relaunch();
    EXPECT_EQ(cave().fun_获取数量("灵草"), c.held + c.added);
  }
}

TEST_F(洞府Test, EnumerationOverloadsUseTheValueName) {
  cave().fun_增减物品(丹药大全::仙人丹, 2);
  cave().fun_增减物品(材料大全::灵芝, 4);
  // Takes one of the two pills added through the enumeration, which shows that both ways lead to
  // one entry.
  cave().fun_增减物品("仙人丹", -1);
  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"仙人丹", 1}, {"灵芝", 4}}));
}

TEST_F(洞府Test, RecordsHeldByAWindowOutliveTheirRemoval) {
  cave().fun_增减物品("灵芝", 3);
  cave().fun_增减物品("练气丹", 1);
  cave().fun_增减物品("灵果", 2);
  // Materials in stock order, with the pill between them left out. The list shares the records
  // with the stock, so it keeps them alive.
  const items::库存列表 materials = cave().fun_获取所有材料();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0], cave().fun_查找库存("灵芝")) << "the records themselves, not copies";
  EXPECT_EQ(materials[1], cave().fun_查找库存("灵果"));

  cave().fun_增减物品("灵芝", -3);
  // The count is set to 0 before the record leaves the stock, so a window still showing it does
  // not display the old 3.
  EXPECT_EQ(materials[0]->数量.Value(), 0) << "the held record saw the removal and is still valid";
  EXPECT_EQ(cave().fun_查找库存("灵芝"), nullptr);
}

TEST_F(洞府Test, StockCountIsObservable) {
  cave().fun_增减物品("练气丹", 200);
  cave().fun_增减物品("灵草", 1);
  std::vector<int> seen;
  // Subscribing calls back at once with the current count, which is the leading 1 in the expected
  // list.
  cave().fun_查找库存("灵草")->数量.Subscribe([&](int count) { seen.push_back(count); });
  cave().fun_增减物品("灵草", 4);
  // 灵草 now has 5 against 200 and moves to the front. If the sort swapped contents between records,
  // this subscription would end up on the pills and miss the removal below.
  cave().fun_分割库存();  // puts 灵草 first: the sort moves records, not their cells
  cave().fun_增减物品("灵草", -2);
  // 1 at subscription, 1 + 4 = 5, then 5 - 2 = 3. The sort itself reports nothing.
  EXPECT_EQ(seen, (std::vector<int>{1, 5, 3}));
}

// ---- inventory window refresh ----

TEST_F(洞府Test, InventoryWindowIsRefreshedAfterAdditionsWhileItLives) {
  auto& window = game().scene().CreateGameObject("窗口_洞府");
  int refreshes = 0;
  cave().fun_设置库存窗口刷新([&] { ++refreshes; },
                              window.AddBehaviour<engine::Behaviour>().lifetime());
  cave().fun_增减物品("灵草", 2);
  cave().fun_增减物品("灵草", -1);  // callers refresh after their own removals
  cave().fun_增减物品("仙桃", 1);   // refused
  EXPECT_EQ(refreshes, 1);

  window.Destroy();
  game().run(0.1);
  cave().fun_增减物品("灵草", 2);
  EXPECT_EQ(refreshes, 1) << "a destroyed window is not called";
}

// ---- display stacks ----

TEST_F(洞府Test, StacksListFewestFirstAndTheSortStaysInTheStock) {
  cave().fun_增减物品("灵果", 250);
  cave().fun_增减物品("练气丹", 7);

  const items::库存堆列表 stacks = cave().fun_分割库存();
  std::vector<std::pair<std::string, int>> shown;
  for (int i = 0; i < stacks.size(); ++i)
    shown.emplace_back(stacks[i].物品数据.名称, stacks[i].数量);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{
                       {"练气丹", 7}, {"灵果", 99}, {"灵果", 99}, {"灵果", 52}}));

  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"练气丹", 7}, {"灵果", 250}}))
      << "sorted in place, stacks are not stock";
  game().runtime.setFocus(false);
  ASSERT_EQ(stored()->size(), 2u);
  EXPECT_EQ(stored()->at(0).物品数据.名称, "练气丹") << "the next save keeps the sorted order";
}

// The sort has to be stable. 练气丹 with 1 moves to the front, while 灵果 and 灵草, both 5, stay in the
// order they were added; otherwise equal items could change places in the window.
TEST_F(洞府Test, EqualCountsKeepTheirOrder) {
  cave().fun_增减物品("灵果", 5);
  cave().fun_增减物品("灵草", 5);
  cave().fun_增减物品("练气丹", 1);
  cave().fun_分割库存();
  EXPECT_EQ(stock(),
            (std::vector<std::pair<std::string, int>>{{"练气丹", 1}, {"灵果", 5}, {"灵草", 5}}));
}

// The largest counts make tens of millions of stacks, worked out one at a time.
TEST_F(洞府Test, TheLargestCountsShowAsStacksWithoutHoldingThem) {
  cave().fun_增减物品("灵果", INT_MAX);
  cave().fun_增减物品("练气丹", 100);
  const items::库存堆列表 stacks = cave().fun_分割库存();
  const int ofTheFruit = (INT_MAX + 98LL) / 99;
  ASSERT_EQ(stacks.size(), 2 + ofTheFruit);
  const struct {
    int index;
    const char* name;
    int count;
  } cases[] = {{0, "练气丹", 99},
               {1, "练气丹", 1},
               {2, "灵果", 99},
               {1 + ofTheFruit, "灵果", static_cast<int>(INT_MAX - 99LL * (ofTheFruit - 1))}};
  for (const auto& c : cases) {
    EXPECT_EQ(stacks[c.index].物品数据.名称, c.name) << c.index;
    EXPECT_EQ(stacks[c.index].数量, c.count) << c.index;
  }
}

// Needs no game and no save file, because the overload for one record is static.
class 洞府堆叠 : public ::testing::TestWithParam<std::pair<int, std::vector<int>>> {};

TEST_P(洞府堆叠, OneRecordSplitsIntoStacksOfAtMost99) {
  const auto& [count, expected] = GetParam();
  Data_库存数据 record;
  record.物品数据 = 洞府::fun_创建物品("灵草", 0, 物品类型::材料);
  record.数量 = count;
  std::vector<int> counts;
  for (const auto& stack : 洞府::fun_分割库存(record)) {
    // Each stack carries the full item record, so it can be shown without a look back at the
    // stock.
    EXPECT_EQ(stack.物品数据, record.物品数据);
    counts.push_back(stack.数量);
  }
  EXPECT_EQ(counts, expected);
}

// The cases sit on both sides of a full stack. 198 gives two full stacks with no empty third, and
// 199 = 99 + 99 + 1.
INSTANTIATE_TEST_SUITE_P(Cave, 洞府堆叠,
                         ::testing::Values(std::pair{1, std::vector<int>{1}},
                                           std::pair{99, std::vector<int>{99}},
                                           std::pair{100, std::vector<int>{99, 1}},
                                           std::pair{198, std::vector<int>{99, 99}},
                                           std::pair{199, std::vector<int>{99, 99, 1}}));

// ---- pill for a level, random items ----

class 洞府吞服丹药 : public 洞府Test,
                     public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The cases fit nine levels to a pill, at place (level - 1) / 9 of the catalogue: 9 gives 0, 10
// gives 1, 19 gives 2, and 91 to 99 give 10, the last pill. Level 100 would give 11, past the
// pills, so there is none. With INT_MIN the subtraction itself would overflow, so such a level has
// to be turned away first.
TEST_P(洞府吞服丹药, LevelGivesThePillOfItsRealm) {
  const auto& [level, name] = GetParam();
  const Data_物品数据* pill = cave().fun_获得吞服丹药(level);
  // A null name in the table means that no pill is expected.
  if (name == nullptr) {
    EXPECT_EQ(pill, nullptr);
    return;
  }
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->名称, name);
  EXPECT_EQ(pill, cave().fun_查找物品(name)) << "the catalogue record itself";
}

INSTANTIATE_TEST_SUITE_P(Cave, 洞府吞服丹药,
                         ::testing::Values(std::pair{1, "练气丹"}, std::pair{9, "练气丹"},
                                           std::pair{10, "筑基丹"}, std::pair{18, "筑基丹"},
                                           std::pair{19, "破金丹"}, std::pair{91, "仙人丹"},
                                           std::pair{99, "仙人丹"},
                                           std::pair{100, static_cast<const char*>(nullptr)},
                                           std::pair{INT_MIN, static_cast<const char*>(nullptr)}));

TEST_F(洞府Test, RandomPillsAndMaterialsCoverEveryValueEvenly) {
  // The fixed seed makes the counts repeatable, so the tolerances below cannot fail by chance from
  // one run to the next.
  game().runtime.random().setSeed(7);
  std::map<丹药大全, int> pills;
  std::map<材料大全, int> materials;
  constexpr int kDraws = 11000;
  for (int i = 0; i < kDraws; ++i) {
    ++pills[cave().fun_随机获取一种丹药()];
    ++materials[cave().fun_随机获取一种材料()];
  }
  // Each value was drawn at least once, and nothing outside the two enumerations appeared.
  ASSERT_EQ(pills.size(), 11u);
  ASSERT_EQ(materials.size(), 3u);
  // 11000 / 11 = 1000 expected for each pill, give or take 150, and 11000 / 3 = 3666 for each
  // material, give or take 250. Both margins are about five standard deviations of an even draw.
  for (const auto& [pill, count] : pills)
    EXPECT_NEAR(count, kDraws / 11, 150) << framework::enumName(pill);
  for (const auto& [material, count] : materials)
    EXPECT_NEAR(count, kDraws / 3, 250) << framework::enumName(material);
}

// ---- saving and loading ----

TEST_F(洞府Test, StockSurvivesARelaunchThroughTheSaveFile) {
  cave().fun_增减物品("灵果", 250);
  cave().fun_增减物品("练气丹", 7);
  cave().fun_增减物品("灵芝", 3);
  cave().fun_增减物品("灵芝", -1);
  relaunch();
  EXPECT_EQ(stock(),
            (std::vector<std::pair<std::string, int>>{{"灵果", 250}, {"练气丹", 7}, {"灵芝", 2}}));
  EXPECT_EQ(cave().fun_查找库存("灵果")->物品数据, *cave().fun_查找物品("灵果"));
  EXPECT_EQ(cave().物品数据().size(), 14u) << "the catalogue is rebuilt, not loaded";

  cave().fun_增减物品("灵果", 1);
  EXPECT_EQ(stock().size(), 3u) << "a loaded record is found by name";
}

TEST_F(洞府Test, LoadedRecordsKeepTheItemRecordTheyWereSavedWith) {
  // The description and both prices differ from the catalogue, which has 10 and 100 for this item,
  // so the checks below can tell which of the two records was kept.
  store().write(kStockKey, R"([{"物品数据":{"名称":"灵草","类型":"材料","图标":"灵草","描述":"旧",)"
                           R"("出售价格":1,"购买价格":2},"数量":4}])");
  relaunchWithoutSaving();
  const auto record = cave().fun_查找库存("灵草");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->物品数据.描述, "旧");
  EXPECT_EQ(record->物品数据.出售价格, 1);
}

TEST_F(洞府Test, DamagedStockLoadsTidy) {
  // Two records of one item and an empty one, as an older or hand-edited save may hold.
  const auto row = [](const std::string& name, int count) {
    return R"({"物品数据":{"名称":")" + name +
           R"(","类型":"材料","图标":"","描述":"","出售价格":1,"购买价格":2},"数量":)" +
           std::to_string(count) + "}";
  };
  store().write(kStockKey,
                "[" + row("灵草", 4) + "," + row("灵果", 0) + "," + row("灵草", 3) + "]");
  relaunchWithoutSaving();
  EXPECT_EQ(stock(), (std::vector<std::pair<std::string, int>>{{"灵草", 7}}));
}

TEST_F(洞府Test, UnreadableStockIsSetAsideAndTheCaveStartsEmpty) {
  store().write(kStockKey, R"([{"物品数据":{"名称":"灵草","类型":"神器"},"数量":4}])");
  relaunchWithoutSaving();
  EXPECT_TRUE(cave().库存().empty());
  const auto quarantined = store().quarantined();
  ASSERT_EQ(quarantined.size(), 1u);
  EXPECT_EQ(quarantined[0].key, kStockKey);
}

TEST_F(洞府Test, FocusLossSavesTheWholeStockAndRegainingDoesNothing) {
  cave().fun_增减物品("灵草", 2);
  store().flush();
  // Taken after the flush, so the checks below count what the focus changes add and not what was
  // written earlier.
  const auto written = store().stats().recordsWritten;
  game().runtime.setFocus(true);
  store().commit();
  EXPECT_EQ(store().stats().recordsWritten, written);
  game().runtime.setFocus(false);
  store().commit();
  // One more record, not one for each item, because the stock is saved as a single list.
  EXPECT_EQ(store().stats().recordsWritten, written + 1);
}

}  // namespace
