#include "platform/draw/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/draw/DamageRegion.h"
#include "platform/draw/Painter.h"
#include "platform/draw/PictureSizes.h"

namespace draw {

namespace {

// The whole pixels wholly inside `rect`, `margin` pixels in from each edge.
ui::RectI inside(const ui::Rect& rect, float marginX, float marginY) {
  const int left = static_cast<int>(std::ceil(rect.x + marginX));
  const int top = static_cast<int>(std::ceil(rect.y + marginY));
  const int right = static_cast<int>(std::floor(rect.x + rect.width - marginX));
  const int bottom = static_cast<int>(std::floor(rect.y + rect.height - marginY));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The whole pixels a drawing over `rect` may touch, whichever way it rounds.
ui::RectI around(const ui::Rect& rect) {
  const int left = static_cast<int>(std::floor(rect.x)) - 1;
  const int top = static_cast<int>(std::floor(rect.y)) - 1;
  return {left, top, static_cast<int>(std::ceil(rect.x + rect.width)) + 1 - left,
          static_cast<int>(std::ceil(rect.y + rect.height)) + 1 - top};
}

bool holds(const ui::RectI& outer, const ui::RectI& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

}  // namespace

void DrawList::add(DrawCommand command) {
  covers_.clear();
  if (size_ < commands_.size()) {
    commands_[size_] = std::move(command);
  } else {
    commands_.push_back(std::move(command));
  }
  ++size_;
}

void DrawList::append(const DrawList& other, std::size_t begin, std::size_t end) {
  assert(&other != this && begin <= end && end <= other.size_ && "commands of another list");
  covers_.clear();
  for (const ScrollView& view : other.views_) {
    if (view.begin < begin || view.end > end) continue;
    ScrollView moved = view;
    moved.begin = view.begin - begin + size_;
    moved.end = view.end - begin + size_;
    views_.push_back(moved);
  }
  for (std::size_t i = begin; i < end; ++i, ++size_) {
    if (size_ < commands_.size()) {
      commands_[size_] = other.commands_[i];  // into the spare command's storage
    } else {
      commands_.push_back(other.commands_[i]);
    }
  }
}

std::size_t DrawList::play(Painter& canvas, const std::optional<ui::Rect>& area, std::size_t from,
                           std::size_t to) const {
  std::size_t drawn = 0;
  to = std::min(to, size_);
  for (std::size_t i = from; i < to; ++i) {
    const DrawCommand& command = commands_[i];
    std::optional<ui::Rect> clip = command.clip;
    const ui::Rect shown = area ? command.bounds().intersection(*area) : command.bounds();
    if (area) {
      if (shown.empty()) continue;
      clip = clip ? clip->intersection(*area) : *area;
    }
    if (hidden(i, shown, to)) continue;
    if (clip) canvas.pushClip(*clip);
    drawOne(canvas, command);
    if (clip) canvas.popClip();
    ++drawn;
  }
  return drawn;
}

void DrawList::drawOne(Painter& canvas, const DrawCommand& command) {
  switch (command.kind) {
    case DrawCommand::Kind::Rect:
      canvas.fillRect(command.dest, command.colour);
      if (command.lineWidth > 0) {
        canvas.strokeRect(command.dest, command.lineColour, command.lineWidth);
      }
      break;
    case DrawCommand::Kind::RoundedRect:
      canvas.fillRoundedRect(command.dest, command.radius, command.colour);
      if (command.lineWidth > 0) {
        canvas.strokeRoundedRect(command.dest, command.radius, command.lineColour,
                                 command.lineWidth);
      }
      break;
    case DrawCommand::Kind::Ellipse:
      canvas.fillEllipse(command.dest, command.colour);
      if (command.lineWidth > 0) {
        canvas.strokeEllipse(command.dest, command.lineColour, command.lineWidth);
      }
      break;
    case DrawCommand::Kind::Image:
      canvas.drawImage(command.file, command.dest, command.colour, command.grey,
                       command.rasterSize);
      break;
    case DrawCommand::Kind::Text:
      canvas.drawText(command.text, command.dest.x, command.dest.y, command.colour,
                      command.lineColour);
      break;
  }
}

void DrawList::findCovers(const PictureSizes* images) {
  covers_.clear();
  for (std::size_t i = 0; i < size_; ++i) {
    const DrawCommand& command = commands_[i];
    if (command.colour.a != 255) continue;
    if (command.kind == DrawCommand::Kind::RoundedRect) {
      // Opaque within a pixel of its edge, but for the corners: a cross of two rectangles.
      const float radius =
          std::min({command.radius, command.dest.width / 2, command.dest.height / 2});
      if (radius >= 0.5f) {
        addCover(i, inside(command.dest, 2, radius + 2), command.clip);
        addCover(i, inside(command.dest, radius + 2, 2), command.clip);
        continue;
      }
    }
    if (const std::optional<ui::RectI> area = opaqueArea(command, images))
      addCover(i, *area, command.clip);
  }
}

std::optional<ui::RectI> DrawList::opaqueArea(const DrawCommand& command,
                                              const PictureSizes* images) {
  switch (command.kind) {
    case DrawCommand::Kind::Rect:
    case DrawCommand::Kind::RoundedRect:  // without its corners
      return inside(command.dest, 1, 1);
    case DrawCommand::Kind::Image: {
      // Stretched or not, an opaque picture leaves every pixel it is drawn on opaque. The
      // cache is asked only about one large enough to count (every icon, every frame, costs).
      const ui::RectI area = inside(command.dest, 1, 1);
      if (area.width * area.height < kLeastCoverArea || !images ||
          !images->opaque(command.file, command.rasterSize, command.grey)) {
        return std::nullopt;
      }
      return area;
    }
    case DrawCommand::Kind::Ellipse:
    case DrawCommand::Kind::Text:
      return std::nullopt;
  }
  return std::nullopt;
}

void DrawList::addCover(std::size_t index, ui::RectI area, const std::optional<ui::Rect>& clip) {
  if (clip) area = area.intersection(inside(*clip, 0, 0));
  if (area.empty() || area.width * area.height < kLeastCoverArea) return;
  covers_.push_back({index, area});
}

bool DrawList::hidden(std::size_t index, const ui::Rect& area, std::size_t below) const {
  if (covers_.empty()) return false;
  const ui::RectI pixels = around(area);
  const auto after = std::upper_bound(covers_.begin(), covers_.end(), index,
                                      [](std::size_t i, const Cover& c) { return i < c.index; });
  for (auto cover = after; cover != covers_.end() && cover->index < below; ++cover) {
    if (holds(cover->area, pixels)) return true;
  }
  return false;
}

void DrawList::damageBetween(const DrawCommand& old, const DrawCommand& now, bool oldHidden,
                             bool nowHidden, draw::DamageRegion& damage,
                             const PictureSizes* images) {
  const std::optional<ui::RectI> picture = pictureAtOwnSize(now, images);
  const ui::Rect before = shownBounds(old, pictureAtOwnSize(old, images));
  const ui::Rect after = shownBounds(now, picture);
  if (oldHidden || nowHidden) {
    if (!oldHidden) damage.add(before);
    if (!nowHidden) damage.add(after);
    return;
  }
  // Cut by another clip only (a bar filling): where both show it, it draws the same pixels.
  // Not a stretched picture: it is sampled anew for every clip.
  if (old.sameLookAs(now) && (now.kind != DrawCommand::Kind::Image || picture)) {
    addOutside(before, after, damage);
    addOutside(after, before, damage);
    return;
  }
  damage.add(before);
  damage.add(after);
}

std::optional<ui::RectI> DrawList::pictureAtOwnSize(const DrawCommand& command,
                                                    const PictureSizes* images) {
  if (command.kind != DrawCommand::Kind::Image || !images) return std::nullopt;
  return images->shownAtOwnSize(command.file, command.rasterSize, command.grey, command.dest);
}

ui::Rect DrawList::shownBounds(const DrawCommand& command,
                               const std::optional<ui::RectI>& picture) {
  // The canvas draws a picture at its own size only where it is not wholly transparent.
  if (!picture) return command.bounds();
  const ui::RectI at = *picture;
  const ui::Rect shown{static_cast<float>(at.x), static_cast<float>(at.y),
                       static_cast<float>(at.width), static_cast<float>(at.height)};
  return command.clip ? shown.intersection(*command.clip) : shown;
}

void DrawList::addOutside(const ui::Rect& area, const ui::Rect& other, draw::DamageRegion& damage) {
  const ui::Rect both = area.intersection(other);
  if (both.empty()) return damage.add(area);
  const float right = area.x + area.width, bottom = area.y + area.height;
  damage.add({area.x, area.y, area.width, both.y - area.y});
  damage.add({area.x, both.y + both.height, area.width, bottom - (both.y + both.height)});
  damage.add({area.x, both.y, both.x - area.x, both.height});
  damage.add({both.x + both.width, both.y, right - (both.x + both.width), both.height});
}

std::optional<std::size_t> DrawList::firstDifference(const DrawList& before, const DrawList& after,
                                                     std::size_t coversBelow) {
  const std::span<const DrawCommand> old = before.commands();
  const std::span<const DrawCommand> now = after.commands();
  const std::size_t shorter = std::min(old.size(), now.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    if (old[i] == now[i]) continue;
    if (!before.hidden(i, coversBelow) || !after.hidden(i, coversBelow)) return i;
  }
  if (old.size() != now.size()) return shorter;
  return std::nullopt;
}

void DrawList::difference(const DrawList& before, const DrawList& after, draw::DamageRegion& damage,
                          const PictureSizes* images) {
  // Both lists are walked side by side, keeping the commands they have in common in the
  // same order: where none of the others covers a pixel, those draw it the same way. A
  // command without its match (changed, come or gone) damages where it draws. Nodes
  // come and go in one place (a floating line, a log row), so the walk finds the common
  // commands again a few steps on.
  constexpr std::size_t kLookAhead = 24;
  // A command under a cover of its own frame shows nothing there.
  const auto addShown = [images, &damage](const DrawList& list, std::size_t index) {
    if (list.hidden(index)) return;
    const DrawCommand& command = list.commands()[index];
    damage.add(shownBounds(command, pictureAtOwnSize(command, images)));
  };
  const std::span<const DrawCommand> old = before.commands();
  const std::span<const DrawCommand> now = after.commands();
  std::size_t i = 0, j = 0;
  while (i < old.size() && j < now.size()) {
    if (old[i] == now[j]) {
      ++i;
      ++j;
      continue;
    }
    // The nearest pair that matches again: `skipOld` commands gone, `skipNew` come.
    std::size_t skipOld = 1, skipNew = 1;
    bool found = false;
    for (std::size_t steps = 1; steps <= kLookAhead && !found; ++steps) {
      for (std::size_t a = 0; a <= steps && !found; ++a) {
        const std::size_t b = steps - a;
        if (i + a < old.size() && j + b < now.size() && old[i + a] == now[j + b]) {
          skipOld = a;
          skipNew = b;
          found = true;
        }
      }
    }
    // Nothing matches near: the two are taken as one command changed.
    if (skipOld == skipNew) {
      for (std::size_t k = 0; k < skipOld; ++k) {
        damageBetween(old[i + k], now[j + k], before.hidden(i + k), after.hidden(j + k), damage,
                      images);
      }
    } else {
      for (std::size_t k = 0; k < skipOld; ++k)
        addShown(before, i + k);
      for (std::size_t k = 0; k < skipNew; ++k)
        addShown(after, j + k);
    }
    i += skipOld;
    j += skipNew;
  }
  for (; i < old.size(); ++i)
    addShown(before, i);
  for (; j < now.size(); ++j)
    addShown(after, j);
}

}  // namespace draw
