#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/Ticker.h"

namespace ui {

// A frame animation over package images, advanced by the root while it plays.
class MovieClip : public Node, public Ticker {
 public:
  MovieClip() : Node(NodeKind::MovieClip) {}

  // Package image names (or URLs), one per frame.
  void setFrames(std::vector<std::string> frames);
  const std::vector<std::string>& frames() const { return frames_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  int frame() const { return frame_; }
  void setFrame(int frame);
  // The current frame's file; empty when missing.
  std::filesystem::path frameFile() const;

  double interval() const { return interval_; }  // seconds per frame
  void setInterval(double seconds);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playing() const { return playing_; }
  void setPlaying(bool playing);
  Color color() const { return color_; }
  void setColor(Color color);

  // After the last frame of a clip that does not loop.
  EventHandlers<> onPlayEnd;

  bool tick(double delta) override;
  bool animatesOnScreen() const override;
  // A looping clip never calls back; one that ends is stepped frame by frame.
  std::optional<std::uint64_t> framesToNextEvent(double step) const override;
  void applyLook(const Look& look) override;

 private:
  std::vector<std::string> frames_;
  std::vector<std::filesystem::path> files_;
  int frame_ = 0;
  double interval_ = 0.1;
  double elapsed_ = 0;
  bool loop_ = true;
  bool playing_ = false;
  bool registered_ = false;
  Color color_ = Color::white();
};

}  // namespace ui
