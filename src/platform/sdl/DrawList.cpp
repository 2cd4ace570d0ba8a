#include "platform/sdl/DrawList.h"

#include <algorithm>

#include "platform/sdl/Canvas.h"
#include "platform/sdl/DamageRegion.h"

namespace sdl {

void DrawList::add(DrawCommand command) {
  commands_.push_back(std::move(command));
}

std::size_t DrawList::play(Canvas& canvas, const std::optional<RectF>& area, std::size_t from,
                           std::size_t to) const {
  std::size_t drawn = 0;
  to = std::min(to, commands_.size());
  for (std::size_t i = from; i < to; ++i) {
    const DrawCommand& command = commands_[i];
    std::optional<RectF> clip = command.clip;
    if (area) {
      if (command.bounds().intersect(*area).empty()) continue;
      clip = clip ? clip->intersect(*area) : *area;
    }
    if (clip) canvas.pushClip(*clip);
    drawOne(canvas, command);
    if (clip) canvas.popClip();
    ++drawn;
  }
  return drawn;
}

void DrawList::drawOne(Canvas& canvas, const DrawCommand& command) {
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

std::optional<std::size_t> DrawList::firstDifference(const DrawList& before,
                                                     const DrawList& after) {
  const auto& old = before.commands_;
  const auto& now = after.commands_;
  const std::size_t shorter = std::min(old.size(), now.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    if (!(old[i] == now[i])) return i;
  }
  if (old.size() != now.size()) return shorter;
  return std::nullopt;
}

void DrawList::difference(const DrawList& before, const DrawList& after, DamageRegion& damage) {
  // Both lists are walked side by side, keeping the commands they have in common in the
  // same order: where none of the others covers a pixel, those draw it the same way. A
  // command without its match (changed, come or gone) damages where it draws. Nodes
  // come and go in one place (a floating line, a log row), so the walk finds the common
  // commands again a few steps on.
  constexpr std::size_t kLookAhead = 24;
  const auto& old = before.commands_;
  const auto& now = after.commands_;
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
    for (std::size_t k = 0; k < skipOld; ++k)
      damage.add(old[i + k].bounds());
    for (std::size_t k = 0; k < skipNew; ++k)
      damage.add(now[j + k].bounds());
    i += skipOld;
    j += skipNew;
  }
  for (; i < old.size(); ++i)
    damage.add(old[i].bounds());
  for (; j < now.size(); ++j)
    damage.add(now[j].bounds());
}

}  // namespace sdl
