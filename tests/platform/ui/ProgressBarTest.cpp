#include "platform/ui/ProgressBar.h"

#include <gtest/gtest.h>

#include "platform/ui/ManualUi.h"
#include "platform/ui/ObjectFactory.h"

namespace {

struct Fixture {
  testing_ui::ManualUi ui;
  std::shared_ptr<ui::ProgressBar> bar = std::make_shared<ui::ProgressBar>();
  ui::Node* fill = nullptr;
  Fixture() {
    bar->setSize(400, 30);
    auto shape = ui::ObjectFactory::newNode(ui::NodeKind::Shape);
    shape->setName("bar");
    shape->setSize(400, 30);
    fill = bar->addChild(shape);
    bar->onConstructed();  // as the package builder does once the children are in
    bar->setMax(1);
    bar->setValue(0);
    ui.root.addChild(bar);
  }
};

TEST(ProgressBar, TweenMovesTheValueAndTheBarWidthThenCompletes) {
  Fixture f;
  int completions = 0;
  f.bar->tweenValue(1, 1.0, [&] { ++completions; });
  f.ui.run(0.5);
  EXPECT_NEAR(f.bar->value(), 0.5, 0.05);
  EXPECT_NEAR(f.fill->width(), 200, 20);
  f.ui.run(0.6);
  EXPECT_DOUBLE_EQ(f.bar->value(), 1);
  EXPECT_FLOAT_EQ(f.fill->width(), 400);
  EXPECT_EQ(completions, 1);
}

TEST(ProgressBar, FillPutOffWhileUnseenShowsTheValueOnceSeen) {
  Fixture f;
  f.ui.root.setUnseen(true);
  f.bar->tweenValue(1, 1.0);
  f.ui.run(0.5);
  EXPECT_NEAR(f.bar->value(), 0.5, 0.05) << "the value moves all the same";
  EXPECT_FLOAT_EQ(f.fill->width(), 0) << "the fill waits for someone to look";
  f.ui.root.setUnseen(false);
  EXPECT_FLOAT_EQ(f.fill->width(), static_cast<float>(400 * f.bar->value()));
}

TEST(ProgressBar, ValueSetBeforeConstructionKeepsTheFullFillWidth) {
  testing_ui::ManualUi ui;
  auto bar = std::make_shared<ui::ProgressBar>();
  bar->setSize(400, 30);
  auto shape = ui::ObjectFactory::newNode(ui::NodeKind::Shape);
  shape->setName("bar");
  shape->setSize(400, 30);
  ui::Node* fill = bar->addChild(shape);
  bar->setMax(100);
  // If this narrowed the fill to 100 px and onConstructed then took that as the full width, the
  // later value of 100 would give 100 px instead of 400.
  bar->setValue(25);  // the item's look comes before the builder's last step
  bar->onConstructed();
  bar->setValue(100);
  EXPECT_FLOAT_EQ(fill->width(), 400) << "a full bar fills its whole frame";
}

TEST(ProgressBar, RestartedTweenCompletesOnceFromWhereTheBarStands) {
  Fixture f;
  int first = 0, second = 0;
  f.bar->tweenValue(1, 1.0, [&] { ++first; });
  f.ui.run(0.5);
  const double halfway = f.bar->value();
  f.bar->tweenValue(1, 1.0, [&] { ++second; });
  f.ui.run(0.1);
  EXPECT_GT(f.bar->value(), halfway) << "the new tween starts from the current value";
  // This is 0.7 s into the second tween and 1.2 s after the first began, so a first tween that had
  // survived the restart would have completed by now.
  f.ui.run(0.6);
  EXPECT_EQ(first + second, 0) << "the restart takes the full duration again";
  f.ui.run(0.5);
  EXPECT_EQ(first, 0) << "the cancelled tween never completes";
  EXPECT_EQ(second, 1);
  f.ui.run(2);
  EXPECT_EQ(second, 1);
}

TEST(ProgressBar, ValueOutsideTheRangeKeepsTheBarInItsFrame) {
  Fixture f;
  // The maximum is 1, so the ratio is held between 0 and 1: a value of 5 gives 400 px and -1 gives
  // 0.
  f.bar->setValue(5);
  EXPECT_DOUBLE_EQ(f.bar->ratio(), 1);
  EXPECT_FLOAT_EQ(f.fill->width(), 400);
  f.bar->setValue(-1);
  EXPECT_FLOAT_EQ(f.fill->width(), 0);
}

// A health bar struck below 0 or healed past its maximum reads within them, as its fill does.
TEST(ProgressBar, TheTitleReadsTheValueKeptWithinTheRange) {
  Fixture f;
  auto title = ui::ObjectFactory::newNode(ui::NodeKind::Text);
  title->setName("title");
  ui::Node* shown = f.bar->addChild(title);
  f.bar->setMax(300);
  const struct {
    ui::ProgressTitle type;
    double value;
    const char* text;
  } cases[] = {{ui::ProgressTitle::Value, -90, "0"},
               {ui::ProgressTitle::Value, 340, "300"},
               {ui::ProgressTitle::Value, 120, "120"},
               {ui::ProgressTitle::ValueAndMax, -90, "0/300"},
               {ui::ProgressTitle::ValueAndMax, 301, "300/300"}};
  for (const auto& c : cases) {
    f.bar->setTitleType(c.type);
    f.bar->setValue(c.value);
    EXPECT_EQ(shown->text(), c.text) << c.value;
  }
}

TEST(ProgressBar, DisposedBarStopsItsTweenWithoutCompleting) {
  Fixture f;
  int completions = 0;
  f.bar->tweenValue(1, 0.5, [&] { ++completions; });
  f.bar->dispose();
  f.ui.run(1);
  EXPECT_EQ(completions, 0);
}

}  // namespace
