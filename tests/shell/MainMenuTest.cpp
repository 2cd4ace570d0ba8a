#include "shell/MainMenu.h"

#include <gtest/gtest.h>

#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/gameplatform/AntiAddictionKit.h"
#include "platform/gameplatform/GamePlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Root.h"
#include "shell/Game.h"
#include "shell/GameScenes.h"
#include "shell/StartScene.h"
#include "shell/platformLogin.h"
#include "support/GameHarness.h"

namespace {

using shell::MainMenu;
using shell::platformLogin;

// The real game switched to its start scene, as a launch would begin.
class StartSceneTest : public ::testing::Test {
 protected:
  void start(bool adult, bool loginFails = false) {
    auto& runtime = game.session().runtime();
    if (adult) runtime.preferences()->setInt(platformLogin::kAdultPreference, 1);
    std::string error;
    ASSERT_TRUE(game.session().setSetting(
        std::string("platform.loginFails=") + (loginFails ? "true" : "false"), error));
    runtime.loadSceneNow(shell::StartScene::kName);
    game.advance(0.1);
  }
  platformLogin& login() { return *game.session().runtime().FindBehaviour<platformLogin>(); }
  // The local platform the headless run signs in with.
  gameplatform::GamePlatform& platform() {
    return dynamic_cast<gameplatform::GamePlatform&>(login().platform());
  }
  MainMenu& menu() { return *game.session().runtime().FindBehaviour<MainMenu>(); }
  bool visible(ui::Node* node) { return node->isVisible(); }
  void tap(ui::Node* node) {
    ASSERT_TRUE(game.session().root().click(*node)) << node->name();
    game.advance(0.05);
  }
  // The login continues on the main thread in the frame after its own thread finished:
  // the frame waits for it.
  void waitForLogin() { game.advance(0.05); }
  ui::Component& dialog() { return *login()._认证框->as<ui::Component>(); }
  std::optional<int> adultFlag() {
    return game.session().runtime().preferences()->getInt(platformLogin::kAdultPreference);
  }

  testing_support::GameHarness game{3, "start"};
};

TEST_F(StartSceneTest, AVerifiedDeviceShowsTheStartButtonAtOnceWithoutAnyPlatformCall) {
  start(true);
  EXPECT_TRUE(visible(login().真的开始));
  EXPECT_FALSE(visible(login().button));
  EXPECT_FALSE(platform().initialized());
  EXPECT_FALSE(login().kit().initialized());
  EXPECT_EQ(platform().logins(), 0);
}

TEST_F(StartSceneTest, LoginAndAnAdultAnswerRevealTheStartButtonAndRememberIt) {
  start(false);
  EXPECT_TRUE(visible(login().button));
  EXPECT_FALSE(visible(login().真的开始));
  EXPECT_TRUE(platform().initialized());
  tap(login().button);
  waitForLogin();
  ASSERT_TRUE(visible(login()._认证框)) << "the kit asks through its dialog";
  EXPECT_EQ(login().kit().startups(), 1);
  tap(dialog().child("btn_已成年"));
  EXPECT_FALSE(visible(login()._认证框));
  EXPECT_TRUE(visible(login().真的开始));
  EXPECT_FALSE(visible(login().button));
  EXPECT_EQ(adultFlag(), 1);
}

TEST_F(StartSceneTest, AnyOtherAnswerOrAFailedLoginChangesNothing) {
  using Kit = gameplatform::AntiAddictionKit;
  for (int code : {Kit::kAgeLimit, Kit::kExited, Kit::kDurationLimit, Kit::kRealNameStop}) {
    SCOPED_TRACE(code);
    start(false);
    tap(login().button);
    waitForLogin();
    ASSERT_TRUE(visible(login()._认证框));
    login().kit().answer(code);
    game.advance(0.05);
    EXPECT_TRUE(visible(login().button));
    EXPECT_FALSE(visible(login().真的开始));
    EXPECT_EQ(adultFlag(), std::nullopt);
  }
  start(false, true);
  tap(login().button);
  waitForLogin();
  EXPECT_EQ(platform().logins(), 1);
  EXPECT_EQ(login().kit().startups(), 0) << "a failed login ends silently";
  EXPECT_TRUE(visible(login().button)) << "and can be tapped again";
  EXPECT_FALSE(visible(login()._认证框));
}

TEST_F(StartSceneTest, TheMinorAnswerButtonLeavesTheLoginButton) {
  start(false);
  tap(login().button);
  waitForLogin();
  tap(dialog().child("btn_未成年"));
  EXPECT_FALSE(visible(login()._认证框));
  EXPECT_TRUE(visible(login().button));
  EXPECT_EQ(adultFlag(), std::nullopt);
}

TEST_F(StartSceneTest, StartFadesForOneSecondThenLoadsTheMainScene) {
  start(true);
  auto& runtime = game.session().runtime();
  ui::Node* fade = menu().image;
  const auto panel = menu()._panel;
  EXPECT_FALSE(visible(fade));
  tap(menu().button);
  EXPECT_FALSE(visible(login().真的开始));
  EXPECT_TRUE(visible(fade));
  EXPECT_TRUE(menu().animator.at("fadein"));
  EXPECT_FALSE(menu().animator.at("fadeout"));
  game.advance(0.8);
  EXPECT_EQ(runtime.scene().name(), shell::StartScene::kName) << "still fading";
  EXPECT_GT(fade->alpha(), 0.5F);
  game.advance(0.4);
  EXPECT_EQ(runtime.scene().name(), shell::kMainScene);
  EXPECT_EQ(runtime.FindBehaviour<MainMenu>(), nullptr);
  EXPECT_NE(shell::Game::GetInstance()._uiGame, nullptr);
  EXPECT_EQ(panel->parent(), nullptr) << "the start screen left with its scene";
}

TEST_F(StartSceneTest, ScreenshotsOfTheStartScreenAndTheVerificationDialog) {
  start(false);
  game.screenshot("start-scene.png");
  // The dialog appears only after the login has returned, so the second picture needs the tap and
  // the wait.
  tap(login().button);
  waitForLogin();
  game.screenshot("start-verification.png");
}

}  // namespace
