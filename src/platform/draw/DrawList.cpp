#include "platform/draw/DrawList.h"

#include <algorithm>
#include <cassert>

#include "platform/draw/DamageRegion.h"
#include "platform/draw/Painter.h"
#include "platform/draw/PictureSizes.h"

namespace draw {

void DrawList::add(DrawCommand command) {
  if (size_ < commands_.size()) {
    commands_[size_] = std::move(command);
  } else {
    commands_.push_back(std::move(command));
  }
  ++size_;
}

void DrawList::append(const DrawList& other, std::size_t begin, std::size_t end) {
  assert(&other != this && begin <= end && end <= other.size_ && "commands of another list");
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
    if (area) {
      if (command.bounds().intersection(*area).empty()) continue;
      clip = clip ? clip->intersection(*area) : *area;
    }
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

void DrawList::damageBetween(const DrawCommand& old, const DrawCommand& now,
                             draw::DamageRegion& damage, const PictureSizes* images) {
  const std::optional<ui::RectI> picture = pictureAtOwnSize(now, images);
  const ui::Rect before = shownBounds(old, pictureAtOwnSize(old, images));
  const ui::Rect after = shownBounds(now, picture);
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

std::optional<std::size_t> DrawList::firstDifference(const DrawList& before,
                                                     const DrawList& after) {
  const std::span<const DrawCommand> old = before.commands();
  const std::span<const DrawCommand> now = after.commands();
  const std::size_t shorter = std::min(old.size(), now.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    if (!(old[i] == now[i])) return i;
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
  const auto shown = [images](const DrawCommand& command) {
    return shownBounds(command, pictureAtOwnSize(command, images));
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
      for (std::size_t k = 0; k < skipOld; ++k)
        damageBetween(old[i + k], now[j + k], damage, images);
    } else {
      for (std::size_t k = 0; k < skipOld; ++k)
        damage.add(shown(old[i + k]));
      for (std::size_t k = 0; k < skipNew; ++k)
        damage.add(shown(now[j + k]));
    }
    i += skipOld;
    j += skipNew;
  }
  for (; i < old.size(); ++i)
    damage.add(shown(old[i]));
  for (; j < now.size(); ++j)
    damage.add(shown(now[j]));
}

}  // namespace draw
