#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/Geometry.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/ImageCache.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/TextCache.h"

struct SDL_Renderer;

namespace sdl {

// Drawing on one SDL renderer (a window's or an offscreen surface's), in output
// pixels, with the text and picture caches that belong to that renderer.
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, Font& font);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SizeI outputSize() const;
  Font& font() { return font_; }
  TextCache& texts() { return texts_; }
  ImageCache& images() { return images_; }
  ShapeCache& shapes() { return shapes_; }

  void clear(Colour colour);
  void fillRect(const RectF& rect, Colour colour);
  void strokeRect(const RectF& rect, Colour colour, float lineWidth);
  void fillEllipse(const RectF& rect, Colour colour);
  void fillRoundedRect(const RectF& rect, float radius, Colour colour);
  // Outlines drawn inside the shape's edge, `lineWidth` thick.
  void strokeEllipse(const RectF& rect, Colour colour, float lineWidth);
  void strokeRoundedRect(const RectF& rect, float radius, Colour colour, float lineWidth);
  // A texture stretched over `dest`, multiplied by `tint` (white keeps its colours).
  void drawTexture(const Texture& texture, const RectF& dest, Colour tint);
  void drawTexture(const Texture& texture, const RectF& source, const RectF& dest, Colour tint);

  // Draws cached text with its top-left at (x, y); returns its size. `strokeColour`
  // is used when the style has an outline.
  SizeI drawText(const TextKey& key, float x, float y, Colour colour,
                 Colour strokeColour = {0, 0, 0, 255});
  // Draws a picture scaled into `dest`, multiplied by `tint`; grey draws its greyscale
  // variant. An SVG is rendered at `rasterSize` (default: the size of `dest`), so a
  // picture that an animation scales is not rendered anew every frame. False when the
  // file cannot be read.
  bool drawImage(const std::string& file, const RectF& dest, Colour tint = {255, 255, 255, 255},
                 bool grey = false, std::optional<SizeI> rasterSize = std::nullopt);
  bool drawImage(const std::filesystem::path& file, const RectF& dest,
                 Colour tint = {255, 255, 255, 255}, bool grey = false,
                 std::optional<SizeI> rasterSize = std::nullopt) {
    return drawImage(file.native(), dest, tint, grey, rasterSize);
  }

  // Clips further drawing to `rect`, within the clip already in force.
  void pushClip(const RectF& rect);
  void popClip();
  bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }
  // False when `rect` lies wholly outside the clip in force (nothing of it would show).
  bool mayShow(const RectF& rect) const;

 private:
  // Translucent rectangles at least this large (pixels) are drawn from a cached picture.
  static constexpr float kBlendedFillArea = 4096;

  void applyClip();
  // A shape (its key without the size) over `rect` rounded to whole pixels.
  void drawShape(ShapeKey key, const RectF& rect);

  SDL_Renderer* renderer_;
  Font& font_;
  TextCache texts_;
  ImageCache images_;
  ShapeCache shapes_;
  std::vector<RectF> clips_;
};

}  // namespace sdl
