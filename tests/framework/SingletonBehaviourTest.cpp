#include "framework/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "support/ManualRuntime.h"

namespace {

struct 玩家 : framework::SingletonBehaviour<玩家> {
  int loads = 0, hooks = 0;
  static inline int hooksOfAll = 0;  // outlives a duplicate, which is freed at the frame's end
  void onAwake() override { ++loads; }
  void onStart() override { ++hooks, ++hooksOfAll; }
  void onUpdate() override { ++hooks, ++hooksOfAll; }
  void onFocusChanged(bool) override { ++hooks, ++hooksOfAll; }
};

struct 货币 : framework::SingletonBehaviour<货币> {};

TEST(SingletonBehaviour, GetInstanceCreatesOneObjectNamedAfterTheType) {
  testing_support::ManualRuntime game;
  玩家& first = 玩家::GetInstance();
  EXPECT_EQ(first.gameObject().name(), "玩家");
  EXPECT_EQ(first.loads, 1);
  EXPECT_EQ(&玩家::GetInstance(), &first);
  game.run(0.1);
  EXPECT_EQ(&玩家::GetInstance(), &first);
  std::size_t named = 0;
  for (const auto& object : game.scene().objects())
    named += object->name() == "玩家";
  EXPECT_EQ(named, 1u);
}

TEST(SingletonBehaviour, DuplicateDestroysItsOwnObjectAndTheFirstStays) {
  testing_support::ManualRuntime game;
  auto& firstObject = game.scene().CreateGameObject("systems");
  auto& first = firstObject.AddBehaviour<玩家>();
  firstObject.AddBehaviour<货币>();
  auto& secondObject = game.scene().CreateGameObject("copy");
  auto& second = secondObject.AddBehaviour<玩家>();

  EXPECT_TRUE(secondObject.isDestroyed());
  EXPECT_FALSE(firstObject.isDestroyed());
  EXPECT_EQ(second.loads, 0) << "a duplicate must not load a record";
  EXPECT_EQ(&玩家::GetInstance(), &first);
  玩家::hooksOfAll = 0;
  game.runtime.setFocus(false);  // while the duplicate is still there
  game.run(0.1);
  EXPECT_GT(first.hooks, 0);
  EXPECT_EQ(玩家::hooksOfAll, first.hooks) << "a duplicate runs none of the system's hooks";
  EXPECT_EQ(game.scene().FindObject("copy"), nullptr);
  EXPECT_EQ(&玩家::GetInstance(), &first);
}

TEST(SingletonBehaviour, FoundInSceneBeforeItsAwakeBecomesTheInstance) {
  // A system whose Awake reaches another system that Awake has not reached yet.
  struct 先行 : framework::SingletonBehaviour<先行> {
    货币* seen = nullptr;
    void onAwake() override { seen = &货币::GetInstance(); }
  };
  testing_support::ManualRuntime game;
  auto& object = game.scene().CreateGameObject("systems");
  object.AddBehaviour<先行>();
  EXPECT_EQ(&货币::GetInstance(), object.GetBehaviour<先行>()->seen);
}

TEST(SingletonBehaviour, DestroyedInstanceCountsAsAbsentAndANewSceneGetsFreshSystems) {
  testing_support::ManualRuntime game;
  玩家* first = &玩家::GetInstance();
  first->gameObject().Destroy();
  玩家* second = &玩家::GetInstance();
  EXPECT_NE(first, second);
  EXPECT_EQ(second->loads, 1);

  game.runtime.loadSceneNow("test");  // a restart
  EXPECT_EQ(玩家::GetInstance().loads, 1);
  EXPECT_EQ(&玩家::GetInstance().gameObject().scene(), &game.scene());
}

}  // namespace
