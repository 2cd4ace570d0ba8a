#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/sdl/Geometry.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

class Canvas;
class DamageRegion;

// One thing drawn in a frame, in output pixels, with everything that decides its pixels,
// so two frames can be compared command by command.
struct DrawCommand {
  enum class Kind : std::uint8_t { Rect, RoundedRect, Ellipse, Image, Text };

  Kind kind = Kind::Rect;
  RectF dest{};                 // for text: the rendered string's box
  std::optional<RectF> clip{};  // the clip in force; none: the whole output
  Colour colour{};              // fill, picture tint or text colour
  Colour lineColour{};          // outline of a shape, stroke of a text
  float radius = 0;
  float lineWidth = 0;
  bool grey = false;
  std::string file{};  // UTF-8 path: a copy each frame costs less than a path's
  SizeI rasterSize{};
  TextKey text{};

  bool operator==(const DrawCommand&) const = default;
  // The pixels it may touch: its box within its clip.
  RectF bounds() const { return clip ? dest.intersect(*clip) : dest; }
};

// A frame as a list of draw commands, bottom to top: recorded from the UI tree,
// played onto a canvas whole or only within one area, and compared with the
// previous frame to find what changed.
class DrawList {
 public:
  void add(DrawCommand command);
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::size_t size() const { return commands_.size(); }
  void clear() { commands_.clear(); }
  void reserve(std::size_t commands) { commands_.reserve(commands); }
  // Appends commands [begin, end) of `other`.
  void append(const DrawList& other, std::size_t begin, std::size_t end) {
    commands_.insert(commands_.end(), other.commands_.begin() + static_cast<std::ptrdiff_t>(begin),
                     other.commands_.begin() + static_cast<std::ptrdiff_t>(end));
  }

  // Draws every command, or only what falls within `area` (clipped to it), from the
  // command `from` up to (not including) `to`. Returns the number of commands drawn.
  std::size_t play(Canvas& canvas, const std::optional<RectF>& area = std::nullopt,
                   std::size_t from = 0, std::size_t to = SIZE_MAX) const;
  // The first command that differs between the two frames; none when they are the same.
  static std::optional<std::size_t> firstDifference(const DrawList& before, const DrawList& after);

  // Adds to `damage` the pixels whose look differs between `before` and `after`.
  static void difference(const DrawList& before, const DrawList& after, DamageRegion& damage);

 private:
  static void drawOne(Canvas& canvas, const DrawCommand& command);

  std::vector<DrawCommand> commands_;
};

}  // namespace sdl
