#pragma once

#include <optional>
#include <string>

#include "platform/draw/PictureSizes.h"
#include "platform/draw/TextKey.h"
#include "platform/draw/TextSizes.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace draw {

// What a frame is drawn onto (a window, an offscreen surface), in output pixels, one call a
// draw command, with the sizes of the strings and pictures it draws.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual TextSizes& texts() = 0;
  virtual PictureSizes& images() = 0;

  virtual void clear(ui::Color colour) = 0;
  virtual void fillRect(const ui::Rect& rect, ui::Color colour) = 0;
  virtual void strokeRect(const ui::Rect& rect, ui::Color colour, float lineWidth) = 0;
  virtual void fillEllipse(const ui::Rect& rect, ui::Color colour) = 0;
  virtual void fillRoundedRect(const ui::Rect& rect, float radius, ui::Color colour) = 0;
  // Outlines drawn inside the shape's edge, `lineWidth` thick.
  virtual void strokeEllipse(const ui::Rect& rect, ui::Color colour, float lineWidth) = 0;
  virtual void strokeRoundedRect(const ui::Rect& rect, float radius, ui::Color colour,
                                 float lineWidth) = 0;
  // Draws `key` with its top-left at (x, y); returns its size. `strokeColour` is used when
  // the style has an outline.
  virtual ui::SizeI drawText(const TextKey& key, float x, float y, ui::Color colour,
                             ui::Color strokeColour) = 0;
  // Draws a picture scaled into `dest`, multiplied by `tint`; grey draws its greyscale
  // variant. An SVG is rendered at `rasterSize` (none: the size of `dest`). False when the
  // file cannot be read.
  virtual bool drawImage(const std::string& file, const ui::Rect& dest, ui::Color tint, bool grey,
                         std::optional<ui::SizeI> rasterSize) = 0;
  // Clips further drawing to `rect`, within the clip already in force.
  virtual void pushClip(const ui::Rect& rect) = 0;
  virtual void popClip() = 0;
};

}  // namespace draw
