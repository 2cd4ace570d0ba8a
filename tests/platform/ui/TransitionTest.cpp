#include "platform/ui/Transition.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Component.h"
#include "platform/ui/ManualUi.h"
#include "platform/ui/ObjectFactory.h"

namespace {

// Builds two tracks for the target "box": alpha from 1 to 0, and a relative move of (100, -50).
// Since the move is relative, a box at (10, 20) ends at (110, -30).
ui::TransitionSpec fadeOut(double duration) {
  ui::TrackSpec alpha;
  alpha.target = "box";
  alpha.property = ui::TrackProperty::Alpha;
  alpha.keys = {{0, 1, 0, nullptr}, {duration, 0, 0, nullptr}};
  ui::TrackSpec move;
  move.target = "box";
  move.property = ui::TrackProperty::XY;
  move.relative = true;
  move.keys = {{0, 0, 0, nullptr}, {duration, 100, -50, nullptr}};
  return {"fade", {alpha, move}};
}

// The owner keeps both the box and the transition alive; the two raw pointers only refer to them.
// The transition is built with a reference to its owner.
struct Fixture {
  testing_ui::ManualUi ui;
  std::shared_ptr<ui::Component> owner = std::make_shared<ui::Component>();
  ui::Node* box = nullptr;
  ui::Transition* fade = nullptr;

  Fixture() {
    auto child = ui::ObjectFactory::newNode(ui::NodeKind::Shape);
    child->setName("box");
    child->setXY(10, 20);
    box = owner->addChild(child);
    fade = &owner->addTransition(std::make_shared<ui::Transition>(*owner, fadeOut(0.5)));
    ui.root.addChild(owner);
  }
};

TEST(Transition, CompletionRunsOnceAfterItsDurationOnTheManualClock) {
  Fixture f;
  int completions = 0;
  f.fade->play([&] { ++completions; });
  f.ui.run(0.4);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(f.fade->playing());
  EXPECT_GT(f.box->alpha(), 0.0f);
  f.ui.run(0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(f.fade->playing());
  f.ui.run(2.0);
  EXPECT_EQ(completions, 1) << "a finished transition never completes again";
  EXPECT_FLOAT_EQ(f.box->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(f.box->x(), 110.0f) << "relative tracks move from where the target stood";
  EXPECT_FLOAT_EQ(f.box->y(), -30.0f);
}

// A transition finds its targets by name once; the owner's children may change between
// plays, and each play must move the child that bears the name then.
TEST(Transition, EachPlayMovesTheChildThatBearsTheNameThen) {
  struct Change {
    const char* what;
    std::function<ui::Node*(Fixture&)> change;  // returns the child named "box" after it, if any
  };
  const auto newBox = [](const char* name) {
    auto other = ui::ObjectFactory::newNode(ui::NodeKind::Shape);
    other->setName(name);
    other->setXY(10, 20);
    return std::shared_ptr<ui::Node>(other);
  };
  const Change changes[] = {
      {"replaced by a new child of the name",
       [&](Fixture& f) {
         f.owner->removeChild(f.box);
         return f.owner->addChild(newBox("box"));
       }},
      {"a child of the name put before it",
       [&](Fixture& f) { return f.owner->addChildAt(newBox("box"), 0); }},
      {"renamed, so that no child bears the name",
       [&](Fixture& f) {
         f.box->setName("old box");
         return static_cast<ui::Node*>(nullptr);
       }},
  };
  // The first play runs to its end so that the target has been looked up before the children
  // change. A target kept from that lookup would then move the wrong child.
  for (const Change& c : changes) {
    Fixture f;
    f.fade->play();
    f.ui.run(1.0);
    ASSERT_FLOAT_EQ(f.box->x(), 110.0f);
    ui::Node* const first = f.box;
    ui::Node* const target = c.change(f);
    f.fade->play();
    f.ui.run(1.0);
    if (target) {
      EXPECT_FLOAT_EQ(target->x(), 110.0f) << c.what;
      EXPECT_FLOAT_EQ(target->alpha(), 0.0f) << c.what;
    }
    // In the replaced case the old box is no longer a child, so its index is negative and it is
    // not read.
    if (f.owner->childIndex(first) >= 0) {
      EXPECT_FLOAT_EQ(first->x(), 110.0f) << c.what << ": the old target stays where it ended";
    }
  }
}

TEST(Transition, PlayingAgainDropsThePendingCompletion) {
  Fixture f;
  int first = 0, second = 0;
  f.fade->play([&] { ++first; });
  f.ui.run(0.3);
  f.fade->play([&] { ++second; });
  // By now 0.6 s have passed since the first play but just 0.3 s since the second, so neither
  // completion may have run.
  f.ui.run(0.3);
  EXPECT_EQ(first + second, 0) << "the restart counts its duration from the new play";
  f.ui.run(0.3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(Transition, StopJumpsToTheEndAndRunsTheCompletionOnlyWhenAsked) {
  Fixture f;
  int completions = 0;
  f.fade->play([&] { ++completions; });
  f.ui.run(0.1);
  f.fade->stop();
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(f.box->alpha(), 0.0f);
  f.ui.run(1.0);
  EXPECT_EQ(completions, 0);

  f.fade->play([&] { ++completions; });
  // No time passes between play and stop here, so the completion can come only from the second
  // argument.
  f.fade->stop(false, true);
  EXPECT_EQ(completions, 1);
}

TEST(Transition, ACompletionMayPlayTheSameTransitionAgain) {
  Fixture f;
  int rounds = 0;
  // The function refers to itself by reference, so it has to outlive the plays. The limit matters
  // because the clock runs on past the third round, and a fourth would otherwise begin.
  std::function<void()> again = [&] {
    if (++rounds < 3) f.fade->play(again);
  };
  f.fade->play(again);
  f.ui.run(2.0);
  EXPECT_EQ(rounds, 3) << "three rounds of 0.5 s fit in 2 s";
}

TEST(Transition, RepeatedRoundsCompleteAfterAllOfThem) {
  Fixture f;
  int completions = 0;
  f.fade->play([&] { ++completions; }, 3);
  // Three rounds take 1.5 s: at 1.4 s the last is still running, and at 1.6 s the single
  // completion has run.
  f.ui.run(1.4);
  EXPECT_EQ(completions, 0);
  f.ui.run(0.2);
  EXPECT_EQ(completions, 1);
}

TEST(Transition, AnimatingWhileItPlaysOnScreen) {
  Fixture f;
  EXPECT_FALSE(f.ui.root.animating());
  f.fade->play();
  // True at once, before any frame has run, so a caller that draws only while something animates
  // does not miss the start.
  EXPECT_TRUE(f.ui.root.animating());
  const auto before = f.ui.root.revision();
  f.ui.run(0.1);
  EXPECT_NE(f.ui.root.revision(), before) << "every step of the animation is a change to draw";
  f.ui.run(0.5);
  EXPECT_FALSE(f.ui.root.animating());
}

}  // namespace

// A fast-forward jumps over the frames between events: only an end that runs what the
// game waits on is one, and an end it jumped over still runs its tidying.
TEST(Transition, OnlyAnEndTheGameWaitsOnStopsAFastForward) {
  // A power of two, so 16 steps add up to exactly 0.5 with no rounding that could shift the
  // expected frame.
  constexpr double kStep = 1.0 / 32;
  struct Case {
    const char* how;
    void (*play)(ui::Transition&, int&);
    bool stops;
    int completions;
  };
  // The completion and the tidying both run once in the end. They differ in the forecast: the
  // completion yields a frame count, the tidying yields no event.
  const Case cases[] = {
      {"with a completion", [](ui::Transition& t, int& runs) { t.play([&runs] { ++runs; }); }, true,
       1},
      {"without one", [](ui::Transition& t, int&) { t.play(); }, false, 0},
      {"then tidying", [](ui::Transition& t, int& runs) { t.playThenTidy([&runs] { ++runs; }); },
       false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Fixture f;
    int runs = 0;
    c.play(*f.fade, runs);
    const auto next = f.ui.root.framesToNextEvent(kStep);
    EXPECT_EQ(next.has_value(), c.stops);
    if (next) {
      EXPECT_EQ(*next, 16u) << "the frame whose time reaches the half second";
    }
    f.ui.root.advance(10.0);  // one quiet span well past the end
    EXPECT_FALSE(f.fade->playing());
    EXPECT_FLOAT_EQ(f.box->alpha(), 0.0f);
    EXPECT_EQ(runs, c.completions);
  }
}

// Unseen, a transition's ticks move nothing; the nodes stand where the ticks got to once
// seen again, when stopped where they are, and when another play starts from them.
TEST(Transition, TicksWhileUnseenLeaveTheNodesWhereTheyWouldStand) {
  const struct Case {
    const char* name;
    std::function<void(Fixture&)> then;
  } cases[] = {
      {"seen again halfway", [](Fixture&) {}},
      {"stopped where it stands", [](Fixture& f) { f.fade->stop(false); }},
      {"played again from where it stands",
       [](Fixture& f) {
         f.fade->play();
         f.ui.run(0.1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Point seenAt;
    float seenAlpha = 0;
    {
      Fixture f;
      f.fade->play();
      f.ui.run(0.25);
      c.then(f);
      seenAt = f.box->position();
      seenAlpha = f.box->alpha();
    }
    Fixture f;
    f.fade->play();
    f.ui.root.setUnseen(true);
    f.ui.run(0.25);
    EXPECT_FLOAT_EQ(f.box->alpha(), 1) << "nothing moved while nobody looked";
    c.then(f);
    f.ui.root.setUnseen(false);
    EXPECT_FLOAT_EQ(f.box->x(), seenAt.x);
    EXPECT_FLOAT_EQ(f.box->y(), seenAt.y);
    EXPECT_FLOAT_EQ(f.box->alpha(), seenAlpha);
  }
}
