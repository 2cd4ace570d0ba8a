#include "app/Screenshots.h"

#include <memory>

#include "app/DesktopRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Root.h"

namespace app {

Screenshotter screenshotter() {
  // The font is opened at the first screenshot and kept for the following ones.
  auto renderer = std::make_shared<std::unique_ptr<sdl::OffscreenRenderer>>();
  return [renderer](ui::Root& root, const std::filesystem::path& file, std::string& error) {
    if (!*renderer) {
      *renderer = sdl::OffscreenRenderer::open(
          engine::Runtime::current().settings().getString(kFontSetting), error);
      if (!*renderer) return false;
    }
    (*renderer)->attach(root);
    return (*renderer)->save(root, file, error);
  };
}

}  // namespace app
