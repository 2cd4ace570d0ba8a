#pragma once

namespace ui {

// How a child follows its parent's resizes (the panels follow the root, a window's
// frame stays centred): the edge or centre it keeps its distance to, or both edges.
enum class HAnchor { Left, Center, Right, Stretch };
enum class VAnchor { Top, Middle, Bottom, Stretch };

struct Anchor {
  HAnchor h = HAnchor::Left;
  VAnchor v = VAnchor::Top;
};

}  // namespace ui
