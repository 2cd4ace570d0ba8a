// Which components' Update runs in a frame, and in what order, as behaviours come, go and
// stop updating.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/ManualRuntime.h"

namespace {

// Writes its name at each Update, then does what it was told to do in it.
class Logged : public engine::Behaviour {
 public:
  Logged(std::vector<std::string>& log, std::string name, std::function<void(Logged&)> then = {})
      : log_(log), name_(std::move(name)), then_(std::move(then)) {}
  void stopUpdating() { updateDoesNothing(); }

 protected:
  void Update() override {
    log_.push_back(name_);
    if (then_) then_(*this);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  std::function<void(Logged&)> then_;
};

class SceneUpdate : public ::testing::Test {
 protected:
  // The names updated in one more frame.
  std::vector<std::string> frame() {
    log.clear();
    game.run(1.0 / 30);
    return log;
  }
  engine::GameObject& object(const char* name) { return game.scene().CreateGameObject(name); }

  testing_support::ManualRuntime game;
  std::vector<std::string> log;
};

TEST_F(SceneUpdate, RunsInCreationOrderFromTheFrameAfterEachBehaviourIsAdded) {
  engine::GameObject& first = object("first");
  first.AddBehaviour<Logged>(log, "a");
  object("second").AddBehaviour<Logged>(log, "b");
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b"}));
  first.AddBehaviour<Logged>(log, "a2");
  object("third").AddBehaviour<Logged>(log, "c");
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "a2", "b", "c"}));
}

TEST_F(SceneUpdate, ABehaviourAddedByAnUpdateWaitsForItsStartAtTheNextFrame) {
  engine::GameObject& later = object("later");
  bool added = false;
  object("maker").AddBehaviour<Logged>(log, "maker", [&](Logged&) {
    if (!std::exchange(added, true)) later.AddBehaviour<Logged>(log, "made");
  });
  EXPECT_EQ(frame(), (std::vector<std::string>{"maker"}));
  // In the order of the objects: "later" was made first.
  EXPECT_EQ(frame(), (std::vector<std::string>{"made", "maker"}));
}

TEST_F(SceneUpdate, AnObjectDestroyedByAnEarlierUpdateIsNotUpdatedAgain) {
  engine::GameObject* doomed = nullptr;
  object("killer").AddBehaviour<Logged>(log, "killer", [&](Logged&) {
    if (doomed) std::exchange(doomed, nullptr)->Destroy();
  });
  engine::GameObject& victim = object("victim");
  victim.AddBehaviour<Logged>(log, "victim");
  object("bystander").AddBehaviour<Logged>(log, "bystander");
  EXPECT_EQ(frame(), (std::vector<std::string>{"killer", "victim", "bystander"}));
  doomed = &victim;
  EXPECT_EQ(frame(), (std::vector<std::string>{"killer", "bystander"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"killer", "bystander"}));
}

TEST_F(SceneUpdate, AnUpdateThatDoesNothingIsNotCalledAgainAndTheOthersGoOn) {
  int rounds = 0;
  object("once").AddBehaviour<Logged>(log, "once", [](Logged& self) { self.stopUpdating(); });
  object("twice").AddBehaviour<Logged>(log, "twice", [&](Logged& self) {
    if (++rounds == 2) self.stopUpdating();
  });
  object("always").AddBehaviour<Logged>(log, "always");
  EXPECT_EQ(frame(), (std::vector<std::string>{"once", "twice", "always"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"twice", "always"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"always"}));
  object("new").AddBehaviour<Logged>(log, "new");
  EXPECT_EQ(frame(), (std::vector<std::string>{"always", "new"}));
}

}  // namespace
