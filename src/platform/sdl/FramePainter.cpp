#include "platform/sdl/FramePainter.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "platform/draw/DamageRegion.h"
#include "platform/engine/DebugLog.h"
#include "platform/sdl/Canvas.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

namespace {

ui::Rect toRect(const ui::RectI& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
          static_cast<float>(rect.height)};
}

// Whether two frames show the same pictures at the same sizes, in the same order.
bool sameImages(const draw::DrawList& before, const draw::DrawList& after) {
  const auto isImage = [](const draw::DrawCommand& c) {
    return c.kind == draw::DrawCommand::Kind::Image;
  };
  const auto& a = before.commands();
  const auto& b = after.commands();
  auto i = a.begin(), j = b.begin();
  while (true) {
    i = std::find_if(i, a.end(), isImage);
    j = std::find_if(j, b.end(), isImage);
    if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
    if (i->file != j->file || i->rasterSize != j->rasterSize || i->grey != j->grey) return false;
    ++i;
    ++j;
  }
}

}  // namespace

FramePainter::FramePainter(Canvas& canvas, Output output)
    : canvas_(canvas), output_(output), renderer_(canvas), underlay_(canvas) {}

FramePainter::~FramePainter() {
  if (frame_) SDL_DestroyTexture(frame_);
}

void FramePainter::reset() {
  dropFrame();
  renderer_.forgetLast();
}

void FramePainter::dropFrame() {
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  valid_ = false;
  shown_.clear();
  underlay_.reset();
}

bool FramePainter::keepFrame(ui::SizeI size) {
  if (frame_ && frameSize_ == size) return true;
  // The list just recorded becomes the one shown: the renderer may copy from it next time.
  dropFrame();
  SDL_Renderer* renderer = canvas_.renderer();
  if (!SDL_RenderTargetSupported(renderer)) return false;
  frame_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             size.width, size.height);
  if (!frame_) {
    engine::log().warn("cannot keep the frame in a texture ({}); drawing it whole", lastSdlError());
    return false;
  }
  // Copied out as it is: the frame is opaque.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  frameSize_ = size;
  return true;
}

bool FramePainter::paint(const ui::Root& root, bool exposed) {
  // Recorded over the frame before the one shown: its commands' storage serves again.
  draw::DrawList& next = spare_;
  next.clear();
  // What stood still since the frame shown is copied from it.
  renderer_.recordAfter(root, next, valid_ ? &shown_ : nullptr);
  next.findCovers(&canvas_.images());
  const ui::SizeI size = canvas_.outputSize();
  const ui::Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  // A resized output holds none of the old frame.
  if (size != shownSize_) valid_ = false;
  shownSize_ = size;
  if (output_ == Output::LosesPixels && !keepFrame(size)) return paintWhole(size, exposed);

  draw::DamageRegion damage(size);
  std::optional<draw::ScrollMove::Move> move;
  if (valid_) {
    // A list scrolled: its pixels drawn already move, and only what they do not show is drawn.
    if (canvas_.movesPixels()) move = scrollMove_.find(shown_, next, size, &canvas_.images());
    if (move && move->damage.whole()) move.reset();
    if (move) {
      damage = move->damage;
    } else {
      draw::DrawList::difference(shown_, next, damage, &canvas_.images());
    }
    underlay_.update(shown_, next, size, renderer_.background());
  } else {
    damage.addWhole();
    underlay_.reset();
  }
  const bool imagesChanged = !valid_ || !sameImages(shown_, next);
  std::swap(shown_, spare_);
  valid_ = true;
  lastArea_ = damage.area();
  lastMoved_ = move ? static_cast<double>(move->to.width) * move->to.height : 0;
  lastCommands_ = 0;
  changed_.clear();
  if (damage.empty() && !move && !exposed) return false;

  // A new screen: its pictures are read side by side before they are drawn.
  if (damage.whole()) prefetchImages();
  SDL_Renderer* renderer = canvas_.renderer();
  if (output_ == Output::KeepsPixels) {
    if (move && !canvas_.movePixels(move->from, move->to)) redraw({toRect(move->to)});
    redraw(damage.rects());
    changed_ = exposed ? std::vector<ui::Rect>{whole} : damage.rects();
    if (move && !exposed) changed_.push_back(toRect(move->to));
  } else {
    if (!damage.empty() || move) {
      SDL_SetRenderTarget(renderer, frame_);
      if (move && !canvas_.movePixels(move->from, move->to)) redraw({toRect(move->to)});
      redraw(damage.rects());
      SDL_SetRenderTarget(renderer, nullptr);
    }
    copyOut();
    changed_ = {whole};
  }
  if (imagesChanged) releaseImagesOffScreen();
  return true;
}

bool FramePainter::paintWhole(ui::SizeI size, bool exposed) {
  // No texture to keep the frame in: draw it whole when it changed.
  const bool changed = exposed || !valid_ ||
                       !std::equal(spare_.commands().begin(), spare_.commands().end(),
                                   shown_.commands().begin(), shown_.commands().end());
  std::swap(shown_, spare_);
  valid_ = true;
  changed_.clear();
  if (!changed) return false;
  canvas_.clear(renderer_.background());
  lastCommands_ = shown_.play(canvas_);
  lastArea_ = static_cast<double>(size.width) * size.height;
  changed_ = {{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}};
  return true;
}

void FramePainter::redraw(const std::vector<ui::Rect>& areas) {
  for (const ui::Rect& area : areas)
    lastCommands_ += underlay_.redraw(shown_, area, renderer_.background());
}

void FramePainter::prefetchImages() {
  std::vector<ImageKey> keys;
  for (const draw::DrawCommand& command : shown_.commands()) {
    if (command.kind == draw::DrawCommand::Kind::Image) {
      keys.push_back(ImageCache::keyFor(command.file, command.rasterSize, command.grey));
    }
  }
  canvas_.images().prefetch(keys);
}

void FramePainter::releaseImagesOffScreen() {
  std::unordered_set<ImageKey, ImageKeyHash> shown;
  for (const draw::DrawCommand& command : shown_.commands()) {
    if (command.kind == draw::DrawCommand::Kind::Image) {
      shown.insert(ImageCache::keyFor(command.file, command.rasterSize, command.grey));
    }
  }
  // A stretched or tinted copy stays with its picture.
  canvas_.images().keepOnly(
      [&shown](const ImageKey& key) { return shown.contains(key.picture()); });
}

void FramePainter::copyOut() const {
  SDL_RenderCopy(canvas_.renderer(), frame_, nullptr, nullptr);
}

}  // namespace sdl
