#include "ui/InformationBoxPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Component.h"

namespace gameui {

namespace {

ui::Rect moved(ui::Rect rect, ui::Point by) {
  rect.x += by.x;
  rect.y += by.y;
  return rect;
}

bool inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

bool apart(const ui::Rect& a, const ui::Rect& b) {
  const float gap = InformationBoxPlacement::kClearance;
  return a.right() + gap <= b.x || b.right() + gap <= a.x || a.bottom() + gap <= b.y ||
         b.bottom() + gap <= a.y;
}

}  // namespace

ui::Point InformationBoxPlacement::shift(const Box& box, const std::vector<ui::Rect>& closesUnder,
                                         const ui::Rect& screen) {
  const auto fits = [&](ui::Point by) {
    if (!inside(moved(box.extent, by), screen)) return false;
    const ui::Rect close = moved(box.close, by), panel = moved(box.panel, by);
    return std::all_of(closesUnder.begin(), closesUnder.end(), [&](const ui::Rect& theirs) {
      return apart(close, theirs) || inside(theirs, panel);
    });
  };
  if (fits({0, 0})) return {0, 0};
  std::vector<float> down, up, sideways;
  for (const ui::Rect& theirs : closesUnder) {
    down.push_back(theirs.bottom() + kClearance - box.close.y);
    up.push_back(theirs.y - kClearance - box.close.bottom());
    sideways.push_back(theirs.right() + kClearance - box.close.x);
    sideways.push_back(theirs.x - kClearance - box.close.right());
  }
  const auto nearestFirst = [](float a, float b) { return std::abs(a) < std::abs(b); };
  std::sort(down.begin(), down.end(), nearestFirst);
  std::sort(up.begin(), up.end(), nearestFirst);
  std::sort(sideways.begin(), sideways.end(), nearestFirst);
  for (const float dy : down)
    if (dy > 0 && fits({0, dy})) return {0, dy};
  for (const float dy : up)
    if (dy < 0 && fits({0, dy})) return {0, dy};
  for (const float dx : sideways)
    if (fits({dx, 0})) return {dx, 0};
  return {0, 0};
}

ui::Rect InformationBoxPlacement::restingRect(const ui::Node& node) {
  ui::Rect rect{0, 0, node.width(), node.height()};
  for (const ui::Node* n = &node; n; n = n->parent()) {
    rect.x += n->x();
    rect.y += n->y();
  }
  return rect;
}

ui::Rect InformationBoxPlacement::restingExtent(const ui::Node& node) {
  ui::Rect extent = restingRect(node);
  const auto* component = dynamic_cast<const ui::Component*>(&node);
  if (!component) return extent;
  for (const auto& child : component->children()) {
    if (!child->isVisible()) continue;
    const ui::Rect part = restingRect(*child);
    const float left = std::min(extent.x, part.x), top = std::min(extent.y, part.y);
    extent = {left, top, std::max(extent.right(), part.right()) - left,
              std::max(extent.bottom(), part.bottom()) - top};
  }
  return extent;
}

}  // namespace gameui
