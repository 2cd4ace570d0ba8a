/*
 * Checks the random choice of distinct list elements and the equality test that decides what
 * counts as distinct. The fixture supplies a runtime whose random source the tests seed to repeat
 * a choice, and a log capture for the warning given when a list has too few distinct elements.
 * Results of several elements come in random order, so tests compare them as sets or after
 * sorting, unless the order itself is the point.
 */
#include "combat/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/DebugLogCapture.h"
#include "support/ManualRuntime.h"

namespace {

using combat::ListExtensions;

// Compares by name, so two handles to separate herbs of one name count as the same element.
struct Herb {
  std::string name;
  bool operator==(const Herb&) const = default;
};
struct Stone {};  // no equality of its own

class ListExtensionsTest : public ::testing::Test {
 protected:
  testing_support::ManualRuntime game;
  combat_testing::DebugLogCapture debugLog;
  // Five different names, so asking for 3, 5 or 6 covers a partial pick, the whole list and more
  // than the list holds.
  const std::vector<std::string> herbs = {"灵芝", "人参", "雪莲", "何首乌", "灵草"};
};

TEST_F(ListExtensionsTest, SourceShorterThanCountComesBackWholeInItsOrder) {
  // Asking for 6 of 5 returns the list unshuffled and skips the random choice; asking for exactly
  // 5, as a later test does, gives a random order.
  EXPECT_EQ(ListExtensions::GetRandomDistinctElements(herbs, 6), herbs);
  EXPECT_EQ(ListExtensions::GetRandomDistinctElements(std::vector<int>{}, 1), std::vector<int>{});
}

TEST_F(ListExtensionsTest, NoElementsForZeroOrNegativeCount) {
  EXPECT_TRUE(ListExtensions::GetRandomDistinctElements(herbs, 0).empty());
  EXPECT_TRUE(ListExtensions::GetRandomDistinctElements(herbs, -2).empty());
  EXPECT_TRUE(ListExtensions::GetRandomDistinctElements(std::vector<int>{}, 0).empty());
}

TEST_F(ListExtensionsTest, PicksDistinctElementsOfTheSourceAndRepeatsUnderTheSameSeed) {
  game.runtime.random().setSeed(99);
  const auto picked = ListExtensions::GetRandomDistinctElements(herbs, 3);
  ASSERT_EQ(picked.size(), 3u);
  // A set drops repeats, so a size of 3 proves that the three picks differ.
  EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), 3u);
  for (const auto& herb : picked) {
    EXPECT_NE(std::find(herbs.begin(), herbs.end(), herb), herbs.end()) << herb;
  }
  game.runtime.random().setSeed(99);
  EXPECT_EQ(ListExtensions::GetRandomDistinctElements(herbs, 3), picked);

  // Taking them all yields a permutation, and over several seeds more than one order.
  std::set<std::vector<std::string>> orders;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    game.runtime.random().setSeed(seed);
    auto all = ListExtensions::GetRandomDistinctElements(herbs, 5);
    // Stored before the sort below, which would otherwise make all the orders look alike.
    orders.insert(all);
    std::sort(all.begin(), all.end());
    auto sorted = herbs;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(all, sorted) << "seed " << seed;
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(ListExtensionsTest, TooFewDistinctElementsYieldsEachOnceWithAWarningInsteadOfSpinning) {
  // Five elements but only two different values, so the list is long enough for 3 and the shortage
  // shows only while picking. A loop that waited for a third value would never end.
  const std::vector<int> repeats = {4, 4, 7, 4, 7};
  auto picked = ListExtensions::GetRandomDistinctElements(repeats, 3);
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<int>{4, 7}));
  EXPECT_EQ(debugLog
                .levelsOf("GetRandomDistinctElements: 3 distinct elements asked for, the list "
                          "holds only 2.")
                .size(),
            1u);
}

TEST_F(ListExtensionsTest, HandlesAreDistinctByTheirPointeesEqualityElseByIdentity) {
  const auto a = std::make_shared<Herb>(Herb{"灵芝"});
  const auto sameName = std::make_shared<Herb>(Herb{"灵芝"});
  const auto other = std::make_shared<Herb>(Herb{"人参"});
  EXPECT_TRUE(ListExtensions::AreEqual(a, sameName));
  EXPECT_FALSE(ListExtensions::AreEqual(a, other));
  // A null handle differs from any herb, while two null handles are equal, so neither comparison
  // may dereference first.
  EXPECT_FALSE(ListExtensions::AreEqual(a, std::shared_ptr<Herb>{}));
  EXPECT_TRUE(ListExtensions::AreEqual(std::shared_ptr<Herb>{}, std::shared_ptr<Herb>{}));

  Stone first, second;
  EXPECT_TRUE(ListExtensions::AreEqual(&first, &first));
  EXPECT_FALSE(ListExtensions::AreEqual(&first, &second));

  EXPECT_EQ(ListExtensions::GetRandomDistinctElements(std::vector{a, sameName, other}, 2).size(),
            2u);
  // Asks for as many as the list holds, but a and sameName count as one, so only two come back.
  EXPECT_EQ(ListExtensions::GetRandomDistinctElements(std::vector{a, sameName, other}, 3).size(),
            2u)
      << "two herbs of the same name are one element";
}

}  // namespace
