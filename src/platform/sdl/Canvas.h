#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/Painter.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/ImageCache.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

// Drawing on one SDL renderer (a window's or an offscreen surface's), in output
// pixels, with the text and picture caches that belong to that renderer.
class Canvas final : public draw::Painter {
 public:
  Canvas(SDL_Renderer* renderer, Font& font);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  ui::SizeI outputSize() const;
  Font& font() { return font_; }
  TextCache& texts() override { return texts_; }
  ImageCache& images() override { return images_; }
  ShapeCache& shapes() { return shapes_; }

  void clear(ui::Color colour) override;
  void fillRect(const ui::Rect& rect, ui::Color colour) override;
  void strokeRect(const ui::Rect& rect, ui::Color colour, float lineWidth) override;
  void fillEllipse(const ui::Rect& rect, ui::Color colour) override;
  void fillRoundedRect(const ui::Rect& rect, float radius, ui::Color colour) override;
  // Outlines drawn inside the shape's edge, `lineWidth` thick.
  void strokeEllipse(const ui::Rect& rect, ui::Color colour, float lineWidth) override;
  void strokeRoundedRect(const ui::Rect& rect, float radius, ui::Color colour,
                         float lineWidth) override;
  // A texture stretched over `dest`, multiplied by `tint` (white keeps its colours).
  void drawTexture(const Texture& texture, const ui::Rect& dest, ui::Color tint);
  void drawTexture(const Texture& texture, const ui::Rect& source, const ui::Rect& dest,
                   ui::Color tint);

  // Draws cached text with its top-left at (x, y); returns its size. `strokeColour`
  // is used when the style has an outline.
  ui::SizeI drawText(const draw::TextKey& key, float x, float y, ui::Color colour,
                     ui::Color strokeColour = {0, 0, 0, 255}) override;
  // Draws a picture scaled into `dest`, multiplied by `tint`; grey draws its greyscale
  // variant. An SVG is rendered at `rasterSize` (default: the size of `dest`), so a
  // picture that an animation scales is not rendered anew every frame. False when the
  // file cannot be read.
  bool drawImage(const std::string& file, const ui::Rect& dest,
                 ui::Color tint = {255, 255, 255, 255}, bool grey = false,
                 std::optional<ui::SizeI> rasterSize = std::nullopt) override;
  bool drawImage(const std::filesystem::path& file, const ui::Rect& dest,
                 ui::Color tint = {255, 255, 255, 255}, bool grey = false,
                 std::optional<ui::SizeI> rasterSize = std::nullopt) {
    return drawImage(file.native(), dest, tint, grey, rasterSize);
  }

  // Whether movePixels() costs a copy: the software renderer's pixels are at hand (a GPU's would
  // be read back).
  bool movesPixels() const { return software_; }
  // Copies the pixels of `from` on the current target to `to`, of the same size, as they are.
  // False when they could not be (`to` then holds what it held).
  bool movePixels(const ui::RectI& from, const ui::RectI& to);

  // Clips further drawing to `rect`, within the clip already in force.
  void pushClip(const ui::Rect& rect) override;
  void popClip() override;
  bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }
  // False when `rect` lies wholly outside the clip in force (nothing of it would show).
  bool mayShow(const ui::Rect& rect) const;

  // Pixels written since the counts were last reset, by how the software renderer writes
  // them: what a frame costs, whatever the machine's speed.
  struct PixelCounts {
    std::uint64_t copied = 0;   // copied as they are, or filled with an opaque colour
    std::uint64_t blended = 0;  // blended at their own size
    std::uint64_t slow = 0;     // stretched or tinted while drawn: several times a blend
    std::uint64_t total() const { return copied + blended + slow; }
  };
  const PixelCounts& pixelCounts() const { return counts_; }
  void resetPixelCounts() { counts_ = {}; }
  // Counts a copy made onto the output without the canvas (a kept frame's pixels).
  void countCopied(const ui::RectI& rect) { counts_.copied += shownArea(rect); }

 private:
  // Translucent rectangles at least this large (pixels) are drawn from a cached picture.
  static constexpr float kBlendedFillArea = 4096;

  void applyClip();
  // The pixels of `rect` within the output and the clip in force.
  std::uint64_t shownArea(const ui::RectI& rect) const;
  // A shape (its key without the size) over `rect` rounded to whole pixels.
  void drawShape(ShapeKey key, const ui::Rect& rect);

  SDL_Renderer* renderer_;
  Font& font_;
  TextCache texts_;
  ImageCache images_;
  ShapeCache shapes_;
  std::vector<ui::Rect> clips_;
  ui::RectI clipPixels_{};  // the clip in force in whole pixels, as SDL applies it
  PixelCounts counts_;
  bool software_ = false;
  // What movePixels() carries the pixels in, kept for the next move.
  std::vector<std::uint32_t> moving_;
  SDL_Texture* movingTexture_ = nullptr;
  ui::SizeI movingSize_;
};

}  // namespace sdl
