#include "platform/sdl/FrontEnd.h"

#include <SDL.h>

#include <chrono>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/ui/Root.h"

namespace sdl {

std::unique_ptr<FrontEnd> FrontEnd::open(const FrontEndOptions& options, std::string& error) {
  std::unique_ptr<FrontEnd> frontEnd(new FrontEnd());
  frontEnd->options_ = options;
  const auto face = options.font ? options.font : FontLocator::locate(options.fontPath, error);
  if (!face) return nullptr;
  frontEnd->font_ = Font::open(*face, error);
  if (!frontEnd->font_) return nullptr;
  frontEnd->window_ = MainWindow::open(options.window, *frontEnd->font_, error);
  if (!frontEnd->window_) return nullptr;
  if (!options.rasterCache.empty()) {
    frontEnd->window_->canvas().images().setRasterCache(
        std::make_shared<RasterCache>(options.rasterCache));
  }
  return frontEnd;
}

FrontEnd::~FrontEnd() {
  sound_.reset();
  window_.reset();  // its textures go before the font
}

void FrontEnd::quit() {
  if (loop_) loop_->quit();
}

int FrontEnd::run(engine::Runtime& runtime, ui::Root& root, FrontEndHooks hooks) {
  root.setTextMeasurer(std::make_shared<FontTextMeasurer>(font_));
  root.setClickSoundHook([this] {
    if (sound_) sound_->playClick();
  });
  runtime.setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  runtime.setMusicSwitch([this](bool enabled) {
    musicWanted_ = enabled;
    if (sound_) sound_->setMusicEnabled(enabled);
  });

  InputTranslator input(root);
  FramePainter painter(window_->canvas(), window_->keepsPixels()
                                              ? FramePainter::Output::KeepsPixels
                                              : FramePainter::Output::LosesPixels);
  SizeI fitted;  // the pixel size the root was laid out for
  const auto fitToWindow = [&] {
    const SizeI pixels = window_->pixelSize();
    fitted = pixels;
    input.setWindowGeometry(window_->windowSize(), pixels);
    root.setScreenSize(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
  };
  fitToWindow();
  WindowLoop* loop = nullptr;

  std::uint64_t drawnRevision = 0;
  double areaDrawn = 0;  // pixels drawn anew, for the log
  bool firstShown = false;
  bool still = false;  // the game's clock stands still (FrontEndOptions::stillScreen)
  LoopHooks loopHooks;
  loopHooks.frame = [&] {
    // A size or full-screen change that came without its event (some window managers send
    // none) is found here: the root is laid out anew and the whole window drawn again.
    if (window_->pixelSize() != fitted) {
      fitToWindow();
      loop->requestWholeRedraw();
    }
    if (firstShown && !sound_) {
      // Synthesising the music takes about as long as the first frame: it waits for it.
      sound_ = std::make_unique<SoundPlayer>();
      sound_->setMusicEnabled(musicWanted_);
    }
    if (!still) runtime.frame();
    input.syncTextInput();
    still = options_.stillScreen;
    if (sound_) sound_->settle(std::chrono::steady_clock::now());
  };
  loopHooks.secondsToDeadline = [&]() -> std::optional<double> {
    std::optional<double> wait;
    if (const std::optional<double> due = runtime.scheduler().nextDue(); due && !still)
      wait = *due - runtime.scheduler().now();
    // The loop wakes to close the audio device once the last click has sounded.
    if (const auto settle =
            sound_ ? sound_->secondsToSettle(std::chrono::steady_clock::now()) : std::nullopt;
        settle && (!wait || *settle < *wait)) {
      wait = settle;
    }
    return wait;
  };
  loopHooks.animating = [&] {
    if (still) return false;
    return root.animating() || runtime.tweens().activeCount() > 0 || (hooks.busy && hooks.busy());
  };
  loopHooks.treeChanged = [&] { return root.revision() != drawnRevision; };
  loopHooks.draw = [&](Canvas&, bool exposed) {
    drawnRevision = root.revision();
    const bool shown = painter.paint(root, exposed);
    areaDrawn += painter.lastArea();
    if (!shown) return false;
    window_->presentOnly(painter.changedAreas());
    return true;
  };
  loopHooks.presented = [&] {
    if (firstShown) return;
    // scripts/measure reads it: the time from launch to something on the screen. Only the
    // present draws what the painter queued, so the time is taken after it.
    firstShown = true;
    font_->releaseReadPages();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine::log().info("window: first frame shown at {:.3f}",
                       std::chrono::duration<double>(now).count());
  };
  loopHooks.frameTime = hooks.frameTime;
  loopHooks.focusChanged = hooks.focusChanged;
  loopHooks.closing = hooks.closing;

  loopHooks.event = [&](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      fitToWindow();
      loop->requestWholeRedraw();
    }
    // The kept frame went with the renderer's textures.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      painter.reset();
    }
    if (input.handle(event)) loop->requestRedraw();
  };

  WindowLoop windowLoop(*window_, std::move(loopHooks), options_.frameCap);
  loop = &windowLoop;
  loop_ = &windowLoop;
  const int status = windowLoop.run();
  loop_ = nullptr;
  const SizeI pixels = window_->pixelSize();
  engine::log().info(
      "window: {} frames run, {} drawn after a change, {} presented, {:.1f} % of the window "
      "drawn anew a frame",
      windowLoop.framesRun(), windowLoop.framesDrawn(), windowLoop.framesPresented(),
      100 * areaDrawn / std::max<double>(1, windowLoop.framesDrawn()) /
          std::max(1, pixels.width * pixels.height));
  const auto images = window_->canvas().images().stats();
  const auto texts = window_->canvas().texts().stats();
  engine::log().info(
      "caches: images {} hits, {} misses, {} released, {} kB kept; texts {} hits, {} misses, "
      "{} released, {} kB kept",
      images.hits, images.misses, images.evictions, images.bytes / 1024, texts.hits, texts.misses,
      texts.evictions, texts.bytes / 1024);
  root.setClickSoundHook({});
  runtime.setMusicSwitch({});
  return status;
}

}  // namespace sdl
