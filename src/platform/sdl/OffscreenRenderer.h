#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/Font.h"

namespace ui {
class Root;
}

namespace sdl {

// Screenshots without a display: draws a UI root onto a memory surface with the
// software renderer and writes a PNG (the scripted driver's `screenshot FILE`).
class OffscreenRenderer {
 public:
  static constexpr SizeI kDefaultSize{1280, 720};

  // Finds and opens the font (`fontPath` as in FrontEndOptions); empty with `error` set
  // when there is none.
  static std::unique_ptr<OffscreenRenderer> open(const std::string& fontPath, std::string& error);
  explicit OffscreenRenderer(std::shared_ptr<Font> font) : font_(std::move(font)) {}

  // Makes the root measure its texts with this font; call once, after making the root,
  // so the layout matches what the screenshots show.
  void attach(ui::Root& root) const;
  // Draws `root` at `size` pixels into `file`. The root is laid out at that size for
  // the shot and given back its own size afterwards.
  bool save(ui::Root& root, const std::filesystem::path& file, std::string& error,
            SizeI size = kDefaultSize) const;

  const std::shared_ptr<Font>& font() const { return font_; }

 private:
  std::shared_ptr<Font> font_;
};

}  // namespace sdl
