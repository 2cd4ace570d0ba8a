#pragma once

#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace draw {

// The sizes of the pictures a painter draws (files named by their UTF-8 paths): a frame lays
// out pictures sized by their content with them, and finds what a picture changes.
class PictureSizes {
 public:
  virtual ~PictureSizes() = default;

  // The picture's own size (an SVG's declared size), for widgets sized by their content.
  virtual std::optional<ui::SizeI> naturalSize(const std::string& file) = 0;
  // When the picture of `file` rendered at `size` is cached and `dest` is its own size, the
  // pixels that drawing it there changes (its part that is not wholly transparent, at whole
  // pixels); none otherwise. Reads nothing and makes nothing recent.
  virtual std::optional<ui::RectI> shownAtOwnSize(const std::string& file, ui::SizeI size,
                                                  bool grey, const ui::Rect& dest) const = 0;
  // Whether the picture of `file` rendered at `size` is cached and fully opaque: drawn with a
  // tint's alpha of 255, it hides what lies under it. Reads nothing and makes nothing recent.
  virtual bool opaque(const std::string& file, ui::SizeI size, bool grey) const = 0;
};

}  // namespace draw
