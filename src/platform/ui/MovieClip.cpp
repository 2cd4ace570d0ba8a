#include "platform/ui/MovieClip.h"

#include <algorithm>

#include "platform/ui/Root.h"

namespace ui {

void MovieClip::setFrames(std::vector<std::string> frames) {
  frames_ = std::move(frames);
  files_.clear();
  Root* root = Root::currentOrNull();
  for (const auto& name : frames_) {
    const std::string url = name.find('/') == std::string::npos ? "ui://Main/" + name : name;
    files_.push_back(root ? root->resolveImage(url) : std::filesystem::path());
  }
  // A shorter list pulls the frame back, from 5 to 2 with three frames. The inner max keeps the
  // upper bound at 0 for an empty list.
  frame_ = std::clamp(frame_, 0, std::max(0, frameCount() - 1));
  invalidate();
}

void MovieClip::setFrame(int frame) {
  frame = std::clamp(frame, 0, std::max(0, frameCount() - 1));
  if (frame == frame_) return;
  frame_ = frame;
  invalidate();
}

std::filesystem::path MovieClip::frameFile() const {
  if (frame_ < 0 || frame_ >= static_cast<int>(files_.size())) return {};
  return files_[static_cast<std::size_t>(frame_)];
}

void MovieClip::setInterval(double seconds) {
  // The lower limit also guarantees that the loop in tick() ends, as each round subtracts the
  // interval.
  interval_ = std::max(0.01, seconds);
}

void MovieClip::setPlaying(bool playing) {
  if (playing == playing_) return;
  playing_ = playing;
  elapsed_ = 0;
  // Stopping and restarting between two ticks leaves registered_ true, which prevents a second
  // registration.
  if (playing_ && !registered_) {
    Root* root = Root::currentOrNull();
    auto self = std::static_pointer_cast<MovieClip>(weak_from_this().lock());
    if (root && self) {
      registered_ = true;
      root->addTicker(self);
    }
  }
}

void MovieClip::setColor(Color color) {
  color_ = color;
  invalidate();
}

bool MovieClip::tick(double delta) {
  if (!playing_ || disposed()) {
    registered_ = false;
    return false;
  }
  if (frameCount() < 2) return true;
  elapsed_ += delta;
  // A hidden clip keeps its time but asks for no redraw: showing it again redraws anyway,
  // as does the root seen again.
  const Root* root = Root::currentOrNull();
  const bool seen = !(root && root->unseen()) && animatesOnScreen();
  const auto advanceTo = [this, seen](int frame) {
    if (seen) {
      setFrame(frame);
    } else {
      frame_ = frame;
    }
  };
  while (elapsed_ >= interval_) {
    elapsed_ -= interval_;
    if (frame_ + 1 < frameCount()) {
      advanceTo(frame_ + 1);
    } else if (loop_) {
      advanceTo(0);
    } else {
      playing_ = false;
      onPlayEnd.invoke();  // may play the clip again
      registered_ = playing_;
      return playing_;
    }
  }
  return true;
}

std::optional<std::uint64_t> MovieClip::framesToNextEvent(double) const {
  if (!playing_ || loop_ || frameCount() < 2) return std::nullopt;
  return 1;
}

bool MovieClip::animatesOnScreen() const {
  if (!playing_ || frameCount() < 2) return false;
  for (const Node* n = this; n; n = n->parent()) {
    if (!n->isVisible()) return false;
  }
  return onStage();
}

void MovieClip::applyLook(const Look& look) {
  Node::applyLook(look);
  if (look.frames) setFrames(*look.frames);
  if (look.interval) setInterval(*look.interval);
  if (look.loop) setLoop(*look.loop);
  if (look.color) setColor(*look.color);
  // Last, so playback starts with the new frames, interval and loop flag.
  if (look.playing) setPlaying(*look.playing);
}

}  // namespace ui
