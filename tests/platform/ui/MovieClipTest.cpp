#include "platform/ui/MovieClip.h"

#include <gtest/gtest.h>

#include "ManualUi.h"

namespace {

// A looping three-frame clip in a panel on stage, a frame every 0.1 s.
struct PlayingClip {
  testing_ui::ManualUi ui;
  std::shared_ptr<ui::Component> panel = std::make_shared<ui::Component>();
  std::shared_ptr<ui::MovieClip> clip = std::make_shared<ui::MovieClip>();

  PlayingClip() {
    ui.root.addChild(panel);
    panel->addChild(clip);
    clip->setFrames({"Res/物品/仙人丹", "Res/物品/元婴丹", "Res/物品/出窍丹"});
    clip->setInterval(0.1);
    clip->setPlaying(true);
  }
};

// The main screen keeps a looping attack effect hidden between fights: it must not
// make the window redraw a screen where nothing moves.
TEST(MovieClip, HiddenClipKeepsItsTimeWithoutAskingForARedraw) {
  PlayingClip f;
  f.clip->setVisible(false);
  f.ui.run(0.05);
  const auto still = f.ui.root.revision();
  f.ui.run(0.1);
  EXPECT_EQ(f.ui.root.revision(), still) << "nothing visible changed";
  EXPECT_EQ(f.clip->frame(), 1) << "the clip's time went on";
  EXPECT_FALSE(f.ui.root.animating());

  f.clip->setVisible(true);
  EXPECT_NE(f.ui.root.revision(), still) << "showing it draws its current frame";
  const auto shown = f.ui.root.revision();
  f.ui.run(0.1);
  EXPECT_NE(f.ui.root.revision(), shown) << "a visible clip's frames are changes to draw";
  EXPECT_EQ(f.clip->frame(), 2);
  EXPECT_TRUE(f.ui.root.animating());
}

TEST(MovieClip, ClipUnderAHiddenParentDoesNotAskForARedrawEither) {
  PlayingClip f;
  f.panel->setVisible(false);
  f.ui.run(0.05);
  const auto still = f.ui.root.revision();
  f.ui.run(0.3);
  EXPECT_EQ(f.ui.root.revision(), still);
}

}  // namespace
