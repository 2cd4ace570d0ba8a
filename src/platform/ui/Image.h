#pragma once

#include <filesystem>
#include <string>

#include "platform/ui/Node.h"

namespace ui {

// An image item of the package ("红点"), drawn scaled to the node's box and tinted by
// its colour (white: as drawn).
class Image : public Node {
 public:
  Image() : Node(NodeKind::Image) {}

  const std::string& image() const { return image_; }
  // A package image name, or any URL or resource path a loader takes.
  void setImage(const std::string& image);
  // The file to draw; empty when the image is missing (a warning was logged).
  const std::filesystem::path& file() const { return file_; }
  Color color() const { return color_; }
  void setColor(Color color);
  // Shown as the left part, as wide as the node, of the picture drawn `width` wide (a
  // progress bar's fill): a width that changes every frame never rasterises it anew.
  // 0: the picture fills the node.
  void setFullWidth(float width);
  float fullWidth() const { return fullWidth_; }

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;

 private:
  std::string image_;
  std::filesystem::path file_;
  Color color_ = Color::white();
  float fullWidth_ = 0;
};

}  // namespace ui
