#include "platform/sdl/FrontEnd.h"

#include <SDL.h>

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
  const auto face = FontLocator::locate(options.fontPath, error);
  if (!face) return nullptr;
  frontEnd->font_ = Font::open(*face, error);
  if (!frontEnd->font_) return nullptr;
  frontEnd->window_ = MainWindow::open(options.window, *frontEnd->font_, error);
  if (!frontEnd->window_) return nullptr;
  frontEnd->sound_ = std::make_unique<SoundPlayer>();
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
  root.setClickSoundHook([this] { sound_->playClick(); });
  runtime.setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  runtime.setMusicSwitch([this](bool enabled) { sound_->setMusicEnabled(enabled); });

  InputTranslator input(root);
  FramePainter painter(window_->canvas());
  const auto fitToWindow = [&] {
    const SizeI pixels = window_->pixelSize();
    input.setWindowGeometry(window_->windowSize(), pixels);
    root.setScreenSize(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
  };
  fitToWindow();

  std::uint64_t drawnRevision = 0;
  bool still = false;  // the game's clock stands still (FrontEndOptions::stillScreen)
  LoopHooks loopHooks;
  loopHooks.frame = [&] {
    if (!still) runtime.frame();
    input.syncTextInput();
    still = options_.stillScreen;
  };
  loopHooks.secondsToDeadline = [&runtime, &still]() -> std::optional<double> {
    const std::optional<double> due = runtime.scheduler().nextDue();
    if (!due || still) return std::nullopt;
    return *due - runtime.scheduler().now();
  };
  loopHooks.animating = [&] {
    if (still) return false;
    return root.animating() || runtime.tweens().activeCount() > 0 || (hooks.busy && hooks.busy());
  };
  loopHooks.treeChanged = [&] { return root.revision() != drawnRevision; };
  loopHooks.draw = [&](Canvas&, bool exposed) {
    drawnRevision = root.revision();
    return painter.paint(root, exposed);
  };
  loopHooks.frameTime = hooks.frameTime;
  loopHooks.focusChanged = hooks.focusChanged;
  loopHooks.closing = hooks.closing;

  WindowLoop* loop = nullptr;
  loopHooks.event = [&](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      fitToWindow();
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
  engine::log().info("window: {} frames run, {} drawn after a change, {} presented",
                     windowLoop.framesRun(), windowLoop.framesDrawn(),
                     windowLoop.framesPresented());
  root.setClickSoundHook({});
  runtime.setMusicSwitch({});
  return status;
}

}  // namespace sdl
