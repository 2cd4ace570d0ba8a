#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/Font.h"
#include "platform/sdl/MainWindow.h"
#include "platform/sdl/SoundPlayer.h"
#include "platform/text/FontLocator.h"

namespace engine {
class Runtime;
}
namespace ui {
class Root;
}

namespace sdl {

class WindowLoop;

// The settings the front end reads.
struct FrontEndOptions {
  std::string fontPath;  // "font path": a .ttf/.ttc (optionally "#face"); empty: fontconfig
  std::optional<text::FontFace> font;  // the face for fontPath, when it was looked up already
  int frameCap = 30;  // "frameCap": most frames drawn a second while something moves
  // A still screen for measuring the window's own cost: after the first frame (the
  // scene's start hooks) the game's clock stands still. No timer, tween or animation
  // runs; the window still takes input and draws what it changes.
  bool stillScreen = false;
  WindowOptions window;  // 仙途, 1280 x 720
  // Where rasterised pictures are kept for the next launch; empty: nowhere.
  std::filesystem::path rasterCache;
};

// What the front end reports to the app. Every hook may be empty.
struct FrontEndHooks {
  std::function<void(double seconds)> frameTime;  // real seconds between engine frames
  std::function<void(bool focused)> focusChanged;
  std::function<void()> closing;  // the window is closing: save as on a focus loss
  // True while the game needs frames although no timer is due and nothing animates.
  std::function<bool()> busy;
  std::function<void()> firstFrameShown;  // once, after the first present
};

// The game on the desktop: the font, the window, the sound and the loop that
// drives the runtime and draws the UI root.
class FrontEnd {
 public:
  // Finds and opens the font and the window; the sound opens once the first frame is shown
  // (silent without a device), so preparing it never keeps the window dark.
  // Empty with `error` set when there is no usable font or no display.
  static std::unique_ptr<FrontEnd> open(const FrontEndOptions& options, std::string& error);
  ~FrontEnd();

  const std::shared_ptr<Font>& font() const { return font_; }
  // None until run() has shown its first frame.
  SoundPlayer* sound() { return sound_.get(); }
  MainWindow& window() { return *window_; }

  // Measures the root's texts with the font, plays its click sound, sizes it to the
  // window, then runs frames and draws until the window closes. Returns the exit status.
  int run(engine::Runtime& runtime, ui::Root& root, FrontEndHooks hooks = {});
  // The same a turn at a time, for a host that owns the loop (a browser's animation frames):
  // start() once, then turn() until it returns false (the window closed), then finish().
  void start(engine::Runtime& runtime, ui::Root& root, FrontEndHooks hooks = {});
  bool turn();
  void finish();
  // Ends run() after the current turn (from inside a hook or a handler).
  void quit();

 private:
  FrontEnd() = default;
  struct Running;

  FrontEndOptions options_;
  std::shared_ptr<Font> font_;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<MainWindow> window_;
  WindowLoop* loop_ = nullptr;
  std::unique_ptr<Running> running_;
  bool musicWanted_ = true;  // what the game asked for before the sound was open
};

}  // namespace sdl
