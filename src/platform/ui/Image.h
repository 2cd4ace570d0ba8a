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

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;

 private:
  std::string image_;
  std::filesystem::path file_;
  Color color_ = Color::white();
};

}  // namespace ui
