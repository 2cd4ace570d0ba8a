#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace ui {

// Shows the picture an URL names: "ui://Main/凡阶" (a package image by name),
// "ui://xhsma3veyrvui" (by package and image id) or a resource path such as
// "Res/物品/灵草". A missing picture leaves it empty with a logged warning.
class Loader : public Node {
 public:
  Loader() : Node(NodeKind::Loader) {}

  const std::string& url() const { return url_; }
  void setUrl(const std::string& url);
  std::string icon() const override { return url_; }
  void setIcon(const std::string& url) override { setUrl(url); }
  // The file to draw; empty when nothing is to be shown.
  const std::filesystem::path& file() const {
    static const std::filesystem::path none;
    return file_ ? *file_ : none;
  }

  // none: the picture keeps the box's size; scale: fitted inside, keeping its shape;
  // scaleFree: stretched over the box. The renderer applies it with the alignment.
  LoaderFill fill() const { return fill_; }
  void setFill(LoaderFill fill);
  HAlign align() const { return align_; }
  VAlign verticalAlign() const { return valign_; }
  void setAlign(HAlign align, VAlign valign);
  Color color() const { return color_; }
  void setColor(Color color);

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;

 private:
  std::string url_;
  std::shared_ptr<const std::filesystem::path> file_;
  LoaderFill fill_ = LoaderFill::Scale;
  HAlign align_ = HAlign::Center;
  VAlign valign_ = VAlign::Middle;
  Color color_ = Color::white();
};

}  // namespace ui
