/*
 * Ties one font to both layout and drawing, so texts are measured with the glyphs that end up in
 * the picture. open() finds and loads the font, attach() hands its measurer to a root, and save()
 * draws the root on a temporary canvas that is gone when it returns.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include "platform/sdl/FontTextMeasurer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/TreeRenderer.h"
#include "platform/ui/Root.h"

namespace sdl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::open(const std::string& fontPath,
                                                           std::string& error) {
  const auto face = FontLocator::locate(fontPath, error);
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
                             SizeI size) const {
  auto offscreen = OffscreenCanvas::create(size, *font_, error);
  if (!offscreen) return false;
  const float scale = root.contentScale();
  // The root's size times its content scale is compared with the pixels asked for: 640 x 360 at
  // scale 2 already matches 1280 x 720 and is not laid out again. Both products are taken before
  // the resize, as they are needed to restore it.
  const float ownWidth = root.width() * scale, ownHeight = root.height() * scale;
  const bool resize =
      ownWidth != static_cast<float>(size.width) || ownHeight != static_cast<float>(size.height);
  if (resize) root.setScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
  TreeRenderer(offscreen->canvas()).draw(root);
  if (resize) root.setScreenSize(ownWidth, ownHeight);
  return offscreen->savePng(file, error);
}

}  // namespace sdl
