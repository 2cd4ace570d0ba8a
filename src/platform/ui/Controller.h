#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/EventHandlers.h"

namespace ui {

class Component;

// A component's page switch: its selected page decides which children show and how
// they look (the children's gears).
class Controller {
 public:
  Controller(Component& owner, std::string name, std::vector<std::string> pages);

  const std::string& name() const { return name_; }
  Component& owner() const { return *owner_; }
  const std::vector<std::string>& pages() const { return pages_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

  int selectedIndex() const { return selected_; }
  // Out-of-range pages are ignored. Changing the page re-applies the children's gears
  // and then tells onChanged.
  void setSelectedIndex(int index);
  const std::string& selectedPage() const;
  void setSelectedPage(std::string_view page);
  int previousIndex() const { return previous_; }
  int pageIndex(std::string_view page) const;  // -1 when missing

  EventHandlers<> onChanged;

 private:
  Component* owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
  int previous_ = -1;
};

}  // namespace ui
