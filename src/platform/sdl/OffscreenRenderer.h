#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/Font.h"

namespace ui {
class Root;
}

namespace sdl {

class FontTextMeasurer;

// Screenshots without a display: draws a UI root onto a memory surface with the
// software renderer and writes a PNG (the scripted driver's `screenshot FILE`).
class OffscreenRenderer {
 public:
  // Finds and opens the font (`fontPath` as in FrontEndOptions); empty with `error` set
  // when there is none.
  static std::unique_ptr<OffscreenRenderer> open(const std::string& fontPath, std::string& error);
  explicit OffscreenRenderer(std::shared_ptr<Font> font);

  // Makes the root measure its texts with this font, so the layout matches what the
  // screenshots show. A root already measured by it is left as it is: a new measurer
  // would lay out every text again.
  void attach(ui::Root& root) const;
  // Draws `root` into `file` at its own screen size, or at `size` pixels: the root is then
  // laid out at that size for the shot and given back its own size afterwards.
  bool save(ui::Root& root, const std::filesystem::path& file, std::string& error,
            std::optional<ui::SizeI> size = std::nullopt) const;

  const std::shared_ptr<Font>& font() const { return font_; }

 private:
  std::shared_ptr<Font> font_;
  std::shared_ptr<FontTextMeasurer> measurer_;
};

}  // namespace sdl
