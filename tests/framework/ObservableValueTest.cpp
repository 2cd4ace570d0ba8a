#include "framework/ObservableValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ManualRuntime.h"

namespace {

TEST(ObservableValue, SubscribingDeliversCurrentValueThenEveryChangeInOrder) {
  framework::ObservableValue<int> cell(10);
  std::vector<std::string> calls;
  cell.Subscribe([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
  cell.Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
  cell.SetValue(11);
  EXPECT_EQ(calls, (std::vector<std::string>{"a10", "b10", "a11", "b11"}));
}

TEST(ObservableValue, EqualValueNotifiesNobody) {
  framework::ObservableValue<double> stones(100.0);
  framework::ObservableValue<bool> flag(false);
  int stoneCalls = 0, flagCalls = 0;
  stones.Subscribe([&](const double&) { ++stoneCalls; });
  flag.Subscribe([&](const bool&) { ++flagCalls; });
  stones.SetValue(100.0);
  flag = false;
  EXPECT_EQ(stoneCalls, 1);
  EXPECT_EQ(flagCalls, 1);
  stones.SetValue(99.5);
  flag = true;
  EXPECT_EQ(stoneCalls, 2);
  EXPECT_EQ(flagCalls, 2);
}

TEST(ObservableValue, DisposedAndOwnerBoundSubscriptionsStop) {
  testing_support::ManualRuntime game;
  struct Screen : engine::Behaviour {};
  auto& object = game.scene().CreateGameObject("screen");
  auto& screen = object.AddBehaviour<Screen>();

  framework::ObservableValue<int> level(1);
  int kept = 0, bound = 0;
  auto subscription = level.Subscribe([&](const int&) { ++kept; });
  level.Subscribe([&](const int&) { ++bound; }, screen.lifetime());
  level = 2;
  subscription.dispose();
  object.Destroy();
  level = 3;
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(level.subscriberCount(), 0u);
}

TEST(ObservableValue, CopyTakesTheValueNotTheSubscribers) {
  framework::ObservableValue<int> original(5);
  int calls = 0;
  original.Subscribe([&](const int&) { ++calls; });
  framework::ObservableValue<int> copy = original;
  copy = 6;
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(original.Value(), 5);
}

}  // namespace
