#include "platform/sdl/FrontEnd.h"

#include <SDL.h>

#include <chrono>

#include "platform/engine/DebugLog.h"
#include "platform/engine/FirstFrame.h"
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
  const auto face =
      options.font ? options.font : text::FontLocator::locate(options.fontPath, error);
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
  running_.reset();
  sound_.reset();
  window_.reset();  // its textures go before the font
}

// Does nothing outside run(), where loop_ is null.
void FrontEnd::quit() {
  if (loop_) loop_->quit();
}

// What a run of the front end keeps between the loop's turns.
struct FrontEnd::Running {
  Running(engine::Runtime& runtime, ui::Root& root, FrontEndHooks hooks, Canvas& canvas,
          bool keepsPixels)
      : runtime(runtime),
        root(root),
        hooks(std::move(hooks)),
        input(root),
        painter(canvas, keepsPixels ? FramePainter::Output::KeepsPixels
                                    : FramePainter::Output::LosesPixels) {}

  engine::Runtime& runtime;
  ui::Root& root;
  FrontEndHooks hooks;
  InputTranslator input;
  FramePainter painter;
  std::uint64_t drawnRevision = 0;
  double areaDrawn = 0;  // pixels drawn anew, for the log
  bool firstShown = false;
  bool still = false;  // the game's clock stands still (FrontEndOptions::stillScreen)
  ui::SizeI fitted;    // the pixel size the root was laid out for
  std::unique_ptr<WindowLoop> loop;
};

int FrontEnd::run(engine::Runtime& runtime, ui::Root& root, FrontEndHooks hooks) {
  start(runtime, root, std::move(hooks));
  const int status = running_->loop->run();
  finish();
  return status;
}

bool FrontEnd::turn() {
  return running_ && running_->loop->turn();
}

void FrontEnd::start(engine::Runtime& runtime, ui::Root& root, FrontEndHooks hooks) {
  root.setTextMeasurer(std::make_shared<FontTextMeasurer>(font_));
  root.setClickSoundHook([this] {
    if (sound_) sound_->playClick();
  });
  runtime.setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  runtime.setMusicSwitch([this](bool enabled) {
    musicWanted_ = enabled;
    if (sound_) sound_->setMusicEnabled(enabled);
  });

  running_ = std::make_unique<Running>(runtime, root, std::move(hooks), window_->canvas(),
                                       window_->keepsPixels());
  Running& run = *running_;
  const auto fitToWindow = [this, &run] {
    const ui::SizeI pixels = window_->pixelSize();
    run.fitted = pixels;
    run.input.setWindowGeometry(window_->windowSize(), pixels);
    run.root.setScreenSize(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
  };
  fitToWindow();

  LoopHooks loopHooks;
  loopHooks.frame = [this, &run, fitToWindow] {
    // A size or full-screen change that came without its event (some window managers send
    // none) is found here: the root is laid out anew and the whole window drawn again.
    if (window_->pixelSize() != run.fitted) {
      fitToWindow();
      run.loop->requestWholeRedraw();
    }
    if (run.firstShown && !sound_) {
      // Synthesising the music takes about as long as the first frame: it waits for it.
      sound_ = std::make_unique<SoundPlayer>();
      sound_->setMusicEnabled(musicWanted_);
    }
    if (!run.still) run.runtime.frame();
    run.input.syncTextInput();
    run.still = options_.stillScreen;
    if (sound_) sound_->settle(std::chrono::steady_clock::now());
  };
  loopHooks.secondsToDeadline = [this, &run]() -> std::optional<double> {
    std::optional<double> wait;
    if (const std::optional<double> due = run.runtime.scheduler().nextDue(); due && !run.still)
      wait = *due - run.runtime.scheduler().now();
    // The loop wakes to close the audio device once the last click has sounded.
    if (const auto settle =
            sound_ ? sound_->secondsToSettle(std::chrono::steady_clock::now()) : std::nullopt;
        settle && (!wait || *settle < *wait)) {
      wait = settle;
    }
    return wait;
  };
  loopHooks.animating = [&run] {
    if (run.still) return false;
    return run.root.animating() || run.runtime.tweens().activeCount() > 0 ||
           (run.hooks.busy && run.hooks.busy());
  };
  loopHooks.treeChanged = [&run] { return run.root.revision() != run.drawnRevision; };
  loopHooks.draw = [this, &run](Canvas&, bool exposed) {
    run.drawnRevision = run.root.revision();
    const bool shown = run.painter.paint(run.root, exposed);
    run.areaDrawn += run.painter.lastArea();
    if (!shown) return false;
    window_->presentOnly(run.painter.changedAreas());
    return true;
  };
  loopHooks.presented = [this, &run] {
    if (run.firstShown) return;
    // scripts/measure reads it: the time from launch to something on the screen. Only the
    // present draws what the painter queued, so the time is taken after it.
    run.firstShown = true;
    font_->releaseReadPages();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine::log().info("window: first frame shown at {:.3f}",
                       std::chrono::duration<double>(now).count());
    window_->firstFrameShown();
    engine::FirstFrame::shown();
    if (run.hooks.firstFrameShown) run.hooks.firstFrameShown();
  };
  loopHooks.frameTime = run.hooks.frameTime;
  loopHooks.focusChanged = run.hooks.focusChanged;
  loopHooks.closing = run.hooks.closing;

  loopHooks.event = [&run, fitToWindow](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      fitToWindow();
      run.loop->requestWholeRedraw();
    }
    // The kept frame went with the renderer's textures.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      run.painter.reset();
    }
    if (run.input.handle(event)) run.loop->requestRedraw();
  };

  run.loop = std::make_unique<WindowLoop>(*window_, std::move(loopHooks), options_.frameCap);
  loop_ = run.loop.get();
  run.loop->begin();
}

void FrontEnd::finish() {
  Running& run = *running_;
  loop_ = nullptr;
  const ui::SizeI pixels = window_->pixelSize();
  engine::log().info(
      "window: {} frames run, {} drawn after a change, {} presented, {:.1f} % of the window "
      "drawn anew a frame",
      run.loop->framesRun(), run.loop->framesDrawn(), run.loop->framesPresented(),
      100 * run.areaDrawn / std::max<double>(1, run.loop->framesDrawn()) /
          std::max(1, pixels.width * pixels.height));
  const auto images = window_->canvas().images().stats();
  const auto texts = window_->canvas().texts().stats();
  engine::log().info(
      "caches: images {} hits, {} misses, {} released, {} kB kept; texts {} hits, {} misses, "
      "{} released, {} kB kept",
      images.hits, images.misses, images.evictions, images.bytes / 1024, texts.hits, texts.misses,
      texts.evictions, texts.bytes / 1024);
  run.root.setClickSoundHook({});
  run.runtime.setMusicSwitch({});
  running_.reset();
}

}  // namespace sdl
