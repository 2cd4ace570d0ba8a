#pragma once

#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace gameui {

// Where a message box stands over the windows under it. Its close button drawn on or
// right beside a window's own reads as one button with two meanings, so the box moves
// until its close button stands clear of every close button under it, or its panel hides
// that button wholly. It moves down first, so the window's title and close button stay in
// sight above it; up or sideways only when down would leave the screen.
class InformationBoxPlacement {
 public:
  // Design pixels between two close buttons for them to read as two.
  static constexpr float kClearance = 64;

  // The box at its place in the layout, in root coordinates.
  struct Box {
    ui::Rect panel;   // the opaque panel
    ui::Rect close;   // its close button
    ui::Rect extent;  // all it draws: the ribbon and the close button stand out of the panel
  };

  // How far to move the box; none when it already stands clear, or when no place on
  // `screen` would do.
  static ui::Point shift(const Box& box, const std::vector<ui::Rect>& closesUnder,
                         const ui::Rect& screen);

  // Where a node stands when no animation scales it: its position summed up to the root.
  static ui::Rect restingRect(const ui::Node& node);
  // The resting rectangle of a component and every child it draws, together.
  static ui::Rect restingExtent(const ui::Node& node);
};

}  // namespace gameui
