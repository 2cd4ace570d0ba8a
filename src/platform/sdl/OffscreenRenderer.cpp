#include "platform/sdl/OffscreenRenderer.h"

#include <cmath>

#include "platform/draw/TreeRenderer.h"
#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/ui/Root.h"

namespace sdl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::open(const std::string& fontPath,
                                                           std::string& error) {
  const auto face = text::FontLocator::locate(fontPath, error);
  if (!face) return nullptr;
  std::shared_ptr<Font> font = Font::open(*face, error);
  if (!font) return nullptr;
  return std::make_unique<OffscreenRenderer>(std::move(font));
}

OffscreenRenderer::OffscreenRenderer(std::shared_ptr<Font> font)
    : font_(std::move(font)), measurer_(std::make_shared<FontTextMeasurer>(font_)) {}

void OffscreenRenderer::attach(ui::Root& root) const {
  if (&root.textMeasurer() == measurer_.get()) return;
  root.setTextMeasurer(measurer_);
}

bool OffscreenRenderer::save(ui::Root& root, const std::filesystem::path& file, std::string& error,
                             std::optional<ui::SizeI> size) const {
  const ui::Size own = root.screenSize();
  const ui::SizeI pixels = size.value_or(ui::SizeI{static_cast<int>(std::lround(own.width)),
                                                   static_cast<int>(std::lround(own.height))});
  auto offscreen = OffscreenCanvas::create(pixels, *font_, error);
  if (!offscreen) return false;
  const ui::Size wanted{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  const bool resize = wanted != own;
  if (resize) root.setScreenSize(wanted.width, wanted.height);
  draw::TreeRenderer(offscreen->canvas()).draw(root);
  if (resize) root.setScreenSize(own.width, own.height);
  return offscreen->savePng(file, error);
}

}  // namespace sdl
