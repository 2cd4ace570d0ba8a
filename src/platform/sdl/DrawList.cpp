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
  const auto& old = before.commands_;
  const auto& now = after.commands_;
  if (old.size() == now.size()) {
    // The usual change: a text, a picture or a position, the tree's shape kept.
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (old[i] == now[i]) continue;
      damage.add(old[i].bounds());
      damage.add(now[i].bounds());
    }
    return;
  }
  // Nodes came or went: what lies between the common start and the common end changed.
  const std::size_t shorter = std::min(old.size(), now.size());
  std::size_t head = 0;
  while (head < shorter && old[head] == now[head])
    ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  for (std::size_t i = head; i < old.size() - tail; ++i)
    damage.add(old[i].bounds());
  for (std::size_t i = head; i < now.size() - tail; ++i)
    damage.add(now[i].bounds());
}

}  // namespace sdl
