#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {

// A component with a title (its child "title") and an icon (its loader "icon").
class Label : public Component {
 public:
  Label() : Component(NodeKind::Label) { setOpaque(true); }

  std::string title() const { return title_; }
  void setTitle(const std::string& title);
  std::string text() const override { return title_; }
  void setText(const std::string& text) override { setTitle(text); }
  std::string icon() const override { return icon_; }
  void setIcon(const std::string& url) override;
  void setTitleColor(Color color);
  void setTitleFontSize(int size);

  void applyLook(const Look& look) override;
  void readLook(Look& into) const override;
  void onConstructed() override;

 private:
  std::string title_;
  std::string icon_;
};

}  // namespace ui
