/*
 * Tracks which page is selected and passes a change on to the owner's children, then to the
 * onChanged listeners. Listeners therefore run after gears and tab buttons have been updated.
 */
#include "platform/ui/Controller.h"

#include "platform/engine/DebugLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"

namespace ui {

Controller::Controller(Component& owner, std::string name, std::vector<std::string> pages)
    : owner_(&owner), name_(std::move(name)), pages_(std::move(pages)) {}

void Controller::setSelectedIndex(int index) {
  if (index < 0 || index >= pageCount()) {
    engine::log().warn("controller {}: no page {} (it has {})", name_, index, pageCount());
    return;
  }
  // Choosing the current page again leaves previous_ untouched and notifies nobody.
  if (index == selected_) return;
  previous_ = selected_;
  // This must be set before the loop, as followController reads selectedIndex().
  selected_ = index;
  for (const auto& child : owner_->children()) {
    child->applyGears(*this, selected_);
    if (auto* tab = dynamic_cast<Button*>(child.get())) tab->followController(*this);
  }
  onChanged.invoke();
}

const std::string& Controller::selectedPage() const {
  static const std::string none;
  return selected_ >= 0 && selected_ < pageCount() ? pages_[static_cast<std::size_t>(selected_)]
                                                   : none;
}

void Controller::setSelectedPage(std::string_view page) {
  // An unknown name becomes -1, which setSelectedIndex logs and ignores.
  setSelectedIndex(pageIndex(page));
}

int Controller::pageIndex(std::string_view page) const {
  for (int i = 0; i < pageCount(); ++i) {
    if (pages_[static_cast<std::size_t>(i)] == page) return i;
  }
  return -1;
}

}  // namespace ui
