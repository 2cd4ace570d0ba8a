#include "app/web/BrowserRunner.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "app/DesktopRunner.h"
#include "app/GameSession.h"
#include "app/driver/NodePath.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/web/CanvasPresenter.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Node.h"
#include "platform/ui/Root.h"

namespace app {

namespace {

// What the page plays; it lives as long as the page does.
struct BrowserGame {
  std::unique_ptr<GameSession> session;
  std::unique_ptr<sdl::FrontEnd> frontEnd;
  std::uint64_t committedBefore = 0;  // the store's commits the page has been told of
};
BrowserGame* game = nullptr;

// The page's file sync copies the save folder into the browser's storage (shell.js).
EM_JS(void, xiantu_files_changed, (), { Module.xiantuFilesChanged(); });
EM_JS(void, xiantu_first_frame, (), { Module.xiantuFirstFrame(); });

void tellChangedFiles() {
  const std::uint64_t committed = game->session->store().stats().transactions;
  if (committed == game->committedBefore) return;
  game->committedBefore = committed;
  xiantu_files_changed();
}

void turn() {
  if (!game->frontEnd->turn()) {
    emscripten_cancel_main_loop();
    game->frontEnd->finish();
    game->session->quit();
  }
  tellChangedFiles();
}

}  // namespace

int runBrowser(std::unique_ptr<GameSession>& session, const LaunchOptions&,
               std::optional<text::FontFace> font) {
  sdl::FrontEndOptions options = frontEndOptions(*session, std::move(font));
  std::string error;
  auto frontEnd = sdl::FrontEnd::open(options, error);
  if (!frontEnd) {
    std::cerr << "xiantu: " << error << "\n";
    return 1;
  }
  frontEnd->window().showRectsWith(sdl::CanvasPresenter::show);
  game = new BrowserGame{std::move(session), std::move(frontEnd)};
  game->committedBefore = game->session->store().stats().transactions;
  GameSession& played = *game->session;
  sdl::FrontEndHooks hooks;
  hooks.focusChanged = [&played](bool focused) {
    if (focused) {
      played.gainFocus();
    } else {
      played.loseFocus();
    }
  };
  hooks.closing = [&played] { played.quit(); };
  hooks.firstFrameShown = [] { xiantu_first_frame(); };
  game->frontEnd->start(played.runtime(), played.root(), hooks);
  // A turn at each frame slot, not a loop of main's: main returns and the page goes on. On a
  // timer, not at every animation frame: a turn asked at each of the screen's 60 frames a
  // second has the browser run its frame work twice as often as the game draws.
  emscripten_set_main_loop(turn, 0, false);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / std::max(1, options.frameCap));
  return 0;
}

}  // namespace app

// For the page (shell.js): called from JavaScript by name.
extern "C" {

// The page is hidden or going away: everything is written as on a focus loss.
EMSCRIPTEN_KEEPALIVE void xiantu_save_now() {
  if (!app::game) return;
  app::game->session->loseFocus();
  app::tellChangedFiles();
}

// The centre of the node a driver path names, in the canvas's CSS pixels ("x y"), or
// "error: why" — for tests that tap the page where a player would.
EMSCRIPTEN_KEEPALIVE const char* xiantu_node_centre(const char* path) {
  static std::string answer;
  if (!app::game) return "error: the game has not started";
  std::string error;
  const app::NodePath paths(app::game->session->root());
  const auto target = paths.resolve(path, error);
  if (!target.node) {
    answer = "error: " + error;
    return answer.c_str();
  }
  // A part the player cannot see yet (the age check before the login asks) has no place to
  // tap; a click there would land on whatever lies beneath.
  if (!paths.shown(*target.node)) {
    answer = "error: " + std::string(path) + " is not on screen now";
    return answer.c_str();
  }
  // The canvas's CSS pixels are the window's coordinates.
  const ui::Rect box = target.node->globalRect();
  const auto& window = app::game->frontEnd->window();
  sdl::InputTranslator input(app::game->session->root());
  input.setWindowGeometry(window.windowSize(), window.pixelSize());
  const ui::Point centre = input.toWindow({box.x + box.width / 2, box.y + box.height / 2});
  answer = std::to_string(centre.x) + " " + std::to_string(centre.y);
  return answer.c_str();
}

}  // extern "C"
