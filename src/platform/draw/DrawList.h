#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/draw/TextKey.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace draw {

class DamageRegion;
class Painter;
class PictureSizes;

// One thing drawn in a frame, in output pixels, with everything that decides its pixels,
// so two frames can be compared command by command.
struct DrawCommand {
  enum class Kind : std::uint8_t { Rect, RoundedRect, Ellipse, Image, Text };

  Kind kind = Kind::Rect;
  ui::Rect dest{};                 // for text: the rendered string's box
  std::optional<ui::Rect> clip{};  // the clip in force; none: the whole output
  ui::Color colour{};              // fill, picture tint or text colour
  ui::Color lineColour{};          // outline of a shape, stroke of a text
  float radius = 0;
  float lineWidth = 0;
  bool grey = false;
  std::string file{};  // UTF-8 path: a copy each frame costs less than a path's
  ui::SizeI rasterSize{};
  TextKey text{};

  bool operator==(const DrawCommand&) const = default;
  // Draws the same but for its clip: every field but `clip` alike.
  bool sameLookAs(const DrawCommand& other) const {
    if (clip == other.clip) return *this == other;
    DrawCommand reclipped = other;
    reclipped.clip = clip;
    return reclipped == *this;
  }
  // The pixels it may touch: its box within its clip.
  ui::Rect bounds() const { return clip ? dest.intersection(*clip) : dest; }
};

// A frame as a list of draw commands, bottom to top: recorded from the UI tree,
// played onto a canvas whole or only within one area, and compared with the
// previous frame to find what changed.
//
// Cleared, a list keeps its commands' storage: a frame recorded into the list of the frame
// before last copies most commands over ones much like them, reusing their strings' memory
// instead of allocating every path and text anew at every frame.
class DrawList {
 public:
  // Pixels a command paints wholly opaque: nothing drawn before it shows there.
  struct Cover {
    std::size_t index = 0;  // the command's
    ui::RectI area;
  };
  // A scrolling list's items: commands [begin, end), all within the list's `clip`, their
  // coordinates starting at `origin` (output pixels; it moves as the list scrolls).
  struct ScrollView {
    std::uintptr_t list = 0;  // which list, to find it in the next frame
    ui::Rect clip;
    ui::Point origin;
    std::size_t begin = 0, end = 0;
  };
  // Covers smaller than this (pixels) hide too little to be worth the looking.
  static constexpr int kLeastCoverArea = 128 * 128;

  void add(DrawCommand command);
  std::span<const DrawCommand> commands() const { return {commands_.data(), size_}; }
  std::size_t size() const { return size_; }
  void clear() {
    size_ = 0;
    covers_.clear();
    views_.clear();
  }
  void reserve(std::size_t commands) { commands_.reserve(commands); }
  // Appends commands [begin, end) of `other`, and the scroll views among them.
  void append(const DrawList& other, std::size_t begin, std::size_t end);
  void addScrollView(const ScrollView& view) { views_.push_back(view); }
  std::span<const ScrollView> scrollViews() const { return views_; }

  // Finds what the commands hide (opaque fills, opaque pictures once `images` holds them); until
  // then, and after the list changes, nothing counts as hidden.
  void findCovers(const PictureSizes* images);
  // Whether the pixels of `area` that command `index` may touch are hidden by a cover of a
  // command after it and before command `below`.
  bool hidden(std::size_t index, const ui::Rect& area, std::size_t below = SIZE_MAX) const;
  // The same for all the pixels the command may touch.
  bool hidden(std::size_t index, std::size_t below = SIZE_MAX) const {
    return hidden(index, commands_[index].bounds(), below);
  }

  // Draws every command, or only what falls within `area` (clipped to it), from the
  // command `from` up to (not including) `to`, but for what later ones among them hide.
  // Returns the number of commands drawn.
  std::size_t play(Painter& canvas, const std::optional<ui::Rect>& area = std::nullopt,
                   std::size_t from = 0, std::size_t to = SIZE_MAX) const;
  // The first command that differs between the two frames, but for one hidden in both by covers
  // of commands before `coversBelow`; none when they show the same.
  static std::optional<std::size_t> firstDifference(const DrawList& before, const DrawList& after,
                                                    std::size_t coversBelow = SIZE_MAX);

  // Adds to `damage` the pixels whose look differs between `before` and `after`; a command
  // hidden under a cover of its own frame changes no pixel (the cover's own change does). With the
  // pictures' cache, a picture drawn at its own size damages only around what it shows,
  // and only the area it showed or hid when just its clip changed.
  static void difference(const DrawList& before, const DrawList& after, draw::DamageRegion& damage,
                         const PictureSizes* images = nullptr);

 private:
  static void drawOne(Painter& canvas, const DrawCommand& command);
  // Adds to `damage` where `now` draws other pixels than `old`, the command it replaces.
  static void damageBetween(const DrawCommand& old, const DrawCommand& now, bool oldHidden,
                            bool nowHidden, draw::DamageRegion& damage, const PictureSizes* images);
  // The whole pixels the command paints opaque, if any worth keeping.
  static std::optional<ui::RectI> opaqueArea(const DrawCommand& command,
                                             const PictureSizes* images);
  void addCover(std::size_t index, ui::RectI area, const std::optional<ui::Rect>& clip);
  // Where an image command's cached picture shows when it draws it at its own size; else none.
  static std::optional<ui::RectI> pictureAtOwnSize(const DrawCommand& command,
                                                   const PictureSizes* images);
  // The pixels it may change: with the picture it draws at its own size, only around what
  // that shows.
  static ui::Rect shownBounds(const DrawCommand& command, const std::optional<ui::RectI>& picture);
  // Adds the parts of `area` outside `other`.
  static void addOutside(const ui::Rect& area, const ui::Rect& other, draw::DamageRegion& damage);

  std::vector<DrawCommand> commands_;  // the first size_ are the list's; the rest are spare
  std::size_t size_ = 0;
  std::vector<Cover> covers_;  // in the order of their commands
  std::vector<ScrollView> views_;
};

}  // namespace draw
