#include "platform/draw/ScrollMove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace draw {

namespace {

// Items a move may have taken out of view before the next one that is still in it.
constexpr std::size_t kLookAhead = 32;

// The whole pixels a painter clipped to `clip` may draw on: it widens the clip to whole pixels.
ui::RectI clipPixels(const ui::Rect& clip) {
  const int left = static_cast<int>(std::floor(clip.x));
  const int top = static_cast<int>(std::floor(clip.y));
  return {left, top, static_cast<int>(std::ceil(clip.x + clip.width)) - left,
          static_cast<int>(std::ceil(clip.y + clip.height)) - top};
}

ui::Rect toRect(const ui::RectI& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
          static_cast<float>(rect.height)};
}

ui::Rect movedDown(ui::Rect rect, int dy) {
  rect.y += static_cast<float>(dy);
  return rect;
}

bool holds(const ui::Rect& outer, const ui::RectI& inner) {
  return outer.x <= static_cast<float>(inner.x) && outer.y <= static_cast<float>(inner.y) &&
         outer.right() >= static_cast<float>(inner.right()) &&
         outer.bottom() >= static_cast<float>(inner.bottom());
}

// Whether `command` paints every pixel of `area` in one opaque colour: a fill, inside its
// outline and clear of its round corners.
bool fillsEvenly(const DrawCommand& command, const ui::RectI& area) {
  if (command.colour.a != 255) return false;
  if (command.kind != DrawCommand::Kind::Rect && command.kind != DrawCommand::Kind::RoundedRect)
    return false;
  if (command.clip && !holds(*command.clip, area)) return false;
  const float edge = std::max(0.0f, command.lineWidth) + 2;
  const float corner = command.kind == DrawCommand::Kind::RoundedRect ? command.radius : 0;
  const ui::Rect& box = command.dest;
  const auto inset = [&box](float x, float y) {
    return ui::Rect{box.x + x, box.y + y, box.width - 2 * x, box.height - 2 * y};
  };
  return holds(inset(edge, edge + corner), area) || holds(inset(edge + corner, edge), area);
}

// Whether a painter rounds `now` to `dy` whole pixels below where it rounds `y`, whichever way
// it rounds (truncating, to the nearest, down).
bool landsLower(float y, float now, int dy) {
  const auto lower = [dy](double a, double b) { return std::abs(b - a - dy) < 1e-6; };
  return std::abs(static_cast<double>(now) - y - dy) < 1e-3 &&
         lower(std::trunc(y), std::trunc(now)) && lower(std::floor(y), std::floor(now)) &&
         lower(static_cast<double>(std::lround(y)), static_cast<double>(std::lround(now)));
}

// Whether `now` draws the pixels `old` drew, `dy` whole pixels lower.
bool drawsMoved(const DrawCommand& old, const DrawCommand& now, int dy) {
  if (old.dest.x != now.dest.x || old.dest.width != now.dest.width ||
      old.dest.height != now.dest.height || old.clip != now.clip) {
    return false;
  }
  if (!landsLower(old.dest.y, now.dest.y, dy) ||
      !landsLower(old.dest.y + old.dest.height, now.dest.y + now.dest.height, dy)) {
    return false;
  }
  DrawCommand same = now;
  same.dest.y = old.dest.y;
  return same == old;
}

// The parts of `area` outside `other`.
void addOutside(const ui::RectI& area, const ui::RectI& other, DamageRegion& damage) {
  const ui::RectI both = area.intersection(other);
  damage.add(toRect({area.x, area.y, area.width, both.y - area.y}));
  damage.add(toRect({area.x, both.bottom(), area.width, area.bottom() - both.bottom()}));
}

}  // namespace

std::optional<ScrollMove::Move> ScrollMove::find(const DrawList& before, const DrawList& after,
                                                 ui::SizeI size, const PictureSizes* images) {
  for (const DrawList::ScrollView& now : after.scrollViews()) {
    const std::span<const DrawList::ScrollView> views = before.scrollViews();
    const auto was = std::find_if(views.begin(), views.end(),
                                  [&now](const auto& view) { return view.list == now.list; });
    if (was == views.end() || was->clip != now.clip || was->origin.x != now.origin.x) continue;
    const float shift = now.origin.y - was->origin.y;
    const int dy = static_cast<int>(std::lround(shift));
    if (dy == 0 || std::abs(shift - static_cast<float>(dy)) > 0.01f) continue;
    const ui::RectI clip = clipPixels(now.clip).intersection({0, 0, size.width, size.height});
    // The pixels that stay within the clip once moved; none after a jump of more than a page.
    const ui::RectI to = clip.intersection({clip.x, clip.y + dy, clip.width, clip.height});
    if (to.empty()) continue;
    Move move{{to.x, to.y - dy, to.width, to.height}, to, DamageRegion(size)};
    if (!predict(before, *was, after, now, dy, to, move.damage)) continue;
    // The strip the move uncovered, and whatever else differs from the moved frame.
    addOutside(clip, to, move.damage);
    predicted_.findCovers(images);
    DrawList::difference(predicted_, after, move.damage, images);
    return move;
  }
  return std::nullopt;
}

bool ScrollMove::predict(const DrawList& before, const DrawList::ScrollView& was,
                         const DrawList& after, const DrawList::ScrollView& now, int dy,
                         const ui::RectI& moved, DamageRegion& damage) {
  const std::span<const DrawCommand> old = before.commands();
  const std::span<const DrawCommand> fresh = after.commands();
  const ui::Rect movedArea = toRect(moved);
  const ui::Rect clip = toRect(clipPixels(was.clip));
  // The moved pixels carry a command's pixels `dy` lower.
  const auto carried = [&](const DrawCommand& command) {
    damage.add(movedDown(command.bounds(), dy).intersection(movedArea));
  };
  // One that stands still over the moved part shows where it is and where the move took it.
  const auto standsStill = [&](const DrawCommand& command) {
    damage.add(command.bounds().intersection(movedArea));
    carried(command);
  };

  // Under the items, a plain fill over the whole clip: what lies under it never shows there,
  // what lies over it is damaged.
  bool plain = false;
  for (std::size_t i = was.begin; i-- > 0;) {
    if (!old[i].bounds().intersects(clip)) continue;
    if (fillsEvenly(old[i], clipPixels(was.clip))) {
      plain = true;
      break;
    }
    standsStill(old[i]);
  }
  if (!plain) return false;

  predicted_.clear();
  predicted_.append(before, 0, was.begin);
  // Each item as the next frame draws it, where that is where the move takes it.
  std::size_t next = now.begin;
  for (std::size_t i = was.begin; i < was.end; ++i) {
    const std::size_t last = std::min(now.end, next + kLookAhead);
    std::size_t match = next;
    while (match < last && !drawsMoved(old[i], fresh[match], dy))
      ++match;
    if (match == last) {
      carried(old[i]);
      continue;
    }
    predicted_.add(fresh[match]);
    next = match + 1;
  }
  for (std::size_t i = was.end; i < old.size(); ++i) {
    if (old[i].bounds().intersects(clip)) standsStill(old[i]);
  }
  predicted_.append(before, was.end, old.size());
  return true;
}

}  // namespace draw
