#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {

// A scrolling list of items made from package items, kept in an item pool so rows
// are reused. Two ways to fill it:
// - by hand: addItemFromPool() / removeChildToPool() / removeChildrenToPool();
// - by count: setItemRenderer() then setNumItems(n); the renderer fills item i.
// In virtual mode (setVirtual) only the items inside the visible area exist as
// children; scrolling renders the ones that come into view with pooled items.
// The list clips its children; childOffset() is the scroll position, negated.
class List : public Component {
 public:
  using ItemRenderer = std::function<void(int index, Node& item)>;

  List() : Component(NodeKind::List) { setOpaque(true); }

  // Layout.
  ListLayout layout() const { return layout_; }
  void setLayout(ListLayout layout);
  float lineGap() const { return lineGap_; }
  float columnGap() const { return columnGap_; }
  void setGaps(float lineGap, float columnGap);
  // Items per line for the flow layouts; 0: as many as fit.
  void setLineItems(int count);
  // The package item new rows are made of (item name or URL).
  const std::string& defaultItem() const { return defaultItem_; }
  void setDefaultItem(const std::string& itemNameOrUrl) {
    defaultItem_ = itemNameOrUrl;
    defaultItemUrl_.clear();
  }

  // Pool.
  // A pooled item of that item (the default item when empty) or a new one; not added.
  std::shared_ptr<Node> getFromPool(const std::string& itemNameOrUrl = "");
  void returnToPool(std::shared_ptr<Node> item);
  // Takes an item from the pool and appends it.
  Node* addItemFromPool(const std::string& itemNameOrUrl = "");
  void removeChildToPool(Node* item);
  void removeChildrenToPool();
  int poolSize() const;

  // Items by count.
  void setItemRenderer(ItemRenderer renderer) { renderer_ = std::move(renderer); }
  int numItems() const;
  // Virtual: the count of items. Otherwise: as many children (added from or returned to
  // the pool), each then passed to the renderer.
  void setNumItems(int count);
  void setVirtual();
  bool isVirtual() const { return virtual_; }
  // Renders every item in view again.
  void refreshVirtualList();
  // The item that shows index `index`, or none while it is out of view (virtual mode).
  // These three lay out rows put off while unseen first.
  Node* itemAt(int index);
  int childIndexToItemIndex(int childIndex);
  int itemIndexToChildIndex(int itemIndex);

  // Scrolling, in design pixels from the top-left of the content.
  Point scrollPosition() const { return scroll_; }
  void setScrollPosition(Point position);
  void scrollBy(float dx, float dy);
  Size contentSize() const { return contentSize_; }
  // The largest scroll position along each axis.
  Point maxScroll() const;
  // Scrolls the least so that the item is fully in view.
  void scrollToView(int index);
  bool scrollsVertically() const;
  Point childOffset() const override { return {-scroll_.x, -scroll_.y}; }
  bool clipsChildren() const override { return true; }

  // Selection (single mode): a tapped item becomes the selected one; button items show it.
  SelectionMode selectionMode() const { return selectionMode_; }
  void setSelectionMode(SelectionMode mode) { selectionMode_ = mode; }
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  void clearSelection() { setSelectedIndex(-1); }

  // A tap on an item (after the item's own handlers).
  EventHandlers<Node&> onClickItem;
  // The root calls this when a tap reached one of the list's items.
  void handleItemTap(Node& item);

  void applyLook(const Look& look) override;

 protected:
  void onChildrenChanged() override;
  void onSizeChanged(Size old) override;
  void onShowPutOff() override;

 private:
  struct Grid {
    int perLine = 1;
    float itemWidth = 0;
    float itemHeight = 0;
  };
  std::string resolveItemUrl(const std::string& itemNameOrUrl) const;
  void arrange();
  Grid virtualGrid() const;
  Rect virtualItemRect(const Grid& grid, int index) const;
  // The items [first, last) that can meet the view: a few lines around it, not the whole list.
  std::pair<int, int> virtualIndexRange(const Grid& grid, const Rect& view) const;
  // The content's size and the scroll kept inside it, then the rows in view (put off
  // while the root is unseen: the scroll, the count and the size stay exact meanwhile).
  void realize(bool renderAll);
  void realizeRows(bool renderAll);
  void applySelection(Node& item, int index) const;
  void clampScroll();

  ListLayout layout_ = ListLayout::Column;
  float lineGap_ = 0;
  float columnGap_ = 0;
  int lineItems_ = 0;
  std::string defaultItem_;
  mutable std::string defaultItemUrl_;  // found once: every row of a list is one
  std::map<std::string, std::vector<std::shared_ptr<Node>>> pool_;  // by item URL
  ItemRenderer renderer_;
  bool virtual_ = false;
  int numItems_ = 0;
  std::map<int, Node*> realized_;   // item index -> child (virtual mode)
  std::vector<int> wantedScratch_;  // kept between realize() calls
  Size virtualItemSize_;
  Point scroll_;
  Size contentSize_;
  SelectionMode selectionMode_ = SelectionMode::None;
  int selected_ = -1;
  bool arranging_ = false;
  bool renderAllPutOff_ = false;  // rows put off while unseen are all rendered again
};

}  // namespace ui
