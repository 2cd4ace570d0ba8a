#include "app/DesktopRunner.h"

#include <iostream>

#include "app/GameSession.h"
#include "app/ProgressLost.h"
#include "app/WindowStateFile.h"
#include "platform/engine/HeapUse.h"
#include "platform/engine/StopSignals.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/MainWindow.h"
#include "platform/sdl/StartFailureBox.h"
#include "platform/sdl/UserFolders.h"
#include "platform/ui/Root.h"

namespace app {

sdl::FrontEndOptions frontEndOptions(const GameSession& session,
                                     std::optional<text::FontFace> font) {
  sdl::FrontEndOptions options;
  options.fontPath = session.settings().getString(kFontSetting);
  options.font = std::move(font);
  options.frameCap = session.settings().getInt("frameCap", 30);
  // scripts/measure-idle-cpu sets it to measure the window on a screen where nothing moves.
  options.stillScreen = session.settings().getBool("debug.stillScreen", false);
  options.rasterCache = sdl::UserFolders::cache() / "rasters";
  return options;
}

int runDesktop(GameSession& session, const LaunchOptions& launch,
               std::optional<text::FontFace> font) {
  sdl::FrontEndOptions options = frontEndOptions(session, std::move(font));
  const auto stateFile = sdl::UserFolders::state() / WindowStateFile::kFileName;
  if (const auto placement = WindowStateFile::load(stateFile)) {
    options.window.size = placement->size;
    options.window.position = placement->position;
    options.window.fullscreen = placement->fullscreen;
  }
  if (launch.fullscreen) options.window.fullscreen = true;
  std::string error;
  auto frontEnd = sdl::FrontEnd::open(options, error);
  if (!frontEnd) {
    std::cerr << "xiantu: " << error << "\n";
    // Where no display was found, no box can be seen either: it would wait for nobody.
    if (error.rfind(sdl::MainWindow::kNoDisplay, 0) == 0) return 1;
    return tellWindowedStartFailure("仙途的窗口无法打开。\n" + error, 1);
  }
  // scripts/measure sets it to measure the window with the sound off, as the settings
  // window's switch leaves it.
  if (session.settings().getBool("debug.soundOff", false)) {
    session.root().setSoundEnabled(false);
    session.runtime().setMusicEnabled(false);
  }
  sdl::FrontEndHooks hooks;
  hooks.focusChanged = [&session](bool focused) {
    if (focused) {
      session.gainFocus();
    } else {
      session.loseFocus();
    }
  };
  // Closing the window saves like a focus loss: a desktop player may never switch away.
  bool saved = true;
  hooks.closing = [&session, &saved] { saved = session.quit(); };
  hooks.firstFrameShown = [] { engine::returnFreedHeap(); };
  const int status = frontEnd->run(session.runtime(), session.root(), hooks);
  WindowStateFile::save(stateFile, frontEnd->window().placement());
  if (!saved) {
    std::cerr << kProgressLost;
    return status == 0 ? 1 : status;
  }
  return status;
}

int tellWindowedStartFailure(const std::string& text, int status) {
  std::string error;
  if (!sdl::StartFailureBox::show(text, error))
    std::cerr << "xiantu: no message box could be shown (" << error << ") to say: " << text << "\n";
  const int signal = engine::StopSignals::requested();
  return signal != 0 ? 128 + signal : status;
}

}  // namespace app
