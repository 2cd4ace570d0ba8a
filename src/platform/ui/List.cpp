#include "platform/ui/List.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DebugLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Root.h"

namespace ui {

void List::setLayout(ListLayout layout) {
  layout_ = layout;
  // Kept rows still show the same indexes, so a virtual list moves them without rendering them
  // again.
  virtual_ ? realize(false) : arrange();
}

void List::setGaps(float lineGap, float columnGap) {
  lineGap_ = lineGap;
  columnGap_ = columnGap;
  virtual_ ? realize(false) : arrange();
}

void List::setLineItems(int count) {
  lineItems_ = std::max(0, count);
  virtual_ ? realize(false) : arrange();
}

std::string List::resolveItemUrl(const std::string& itemNameOrUrl) const {
  const bool isDefault = itemNameOrUrl.empty();
  if (isDefault && !defaultItemUrl_.empty()) return defaultItemUrl_;
  const std::string& wanted = isDefault ? defaultItem_ : itemNameOrUrl;
  Root* root = Root::currentOrNull();
  if (!root || wanted.empty()) return wanted;
  const PackageRegistry::ItemRef found = root->packages().findItem(wanted);
  if (!found.item) return wanted;
  std::string url = found.package->urlOf(*found.item);
  // Stored only after a successful lookup, so a default item that is not found yet is tried again
  // next time.
  if (isDefault) defaultItemUrl_ = url;
  return url;
}

std::shared_ptr<Node> List::getFromPool(const std::string& itemNameOrUrl) {
  const std::string url = resolveItemUrl(itemNameOrUrl);
  // Rows leave the pool by this URL and come back under their own resourceUrl(), so one is reused
  // only where the two strings match.
  auto& pooled = pool_[url];
  if (!pooled.empty()) {
    auto item = std::move(pooled.back());
    pooled.pop_back();
    return item;
  }
  Root* root = Root::currentOrNull();
  std::shared_ptr<Node> created =
      root && !url.empty() ? root->packages().createByUrl(url) : nullptr;
  if (!created) {
    engine::log().warn("list {}: cannot make an item of '{}'", name(), url);
    // An empty component stands in, because callers use the result without a null check:
    // setVirtual() reads its size at once.
    created = std::make_shared<Component>();
  }
  return created;
}

void List::returnToPool(std::shared_ptr<Node> item) {
  if (!item) return;
  // The parameter shares ownership, which keeps the item alive while its parent lets go of it.
  if (item->parent()) item->parent()->removeChild(item.get());
  pool_[item->resourceUrl()].push_back(std::move(item));
}

Node* List::addItemFromPool(const std::string& itemNameOrUrl) {
  return addChild(getFromPool(itemNameOrUrl));
}

void List::removeChildToPool(Node* item) {
  // realized_ holds plain pointers, so the entry goes first; otherwise the index would still point
  // at a row that the pool may hand out for another one.
  for (auto it = realized_.begin(); it != realized_.end(); ++it) {
    if (it->second == item) {
      realized_.erase(it);
      break;
    }
  }
  returnToPool(removeChild(item));
}

void List::removeChildrenToPool() {
  arranging_ = true;
  while (numChildren() > 0)
    returnToPool(removeChildAt(numChildren() - 1));
  arranging_ = false;
  realized_.clear();
  // One layout for the whole removal. In virtual mode this does nothing, and numItems_ is kept, so
  // the next realize() fills the view again.
  arrange();
}

int List::poolSize() const {
  int count = 0;
  for (const auto& [url, items] : pool_)
    count += static_cast<int>(items.size());
  return count;
}

int List::numItems() const {
  return virtual_ ? numItems_ : numChildren();
}

void List::setNumItems(int count) {
  count = std::max(0, count);
  if (virtual_) {
    numItems_ = count;
    // A selection past the new end is dropped, so it does not come back when the count grows
    // again.
    if (selected_ >= count) selected_ = -1;
    realize(true);
    return;
  }
  arranging_ = true;
  // Surplus rows leave from the end, so the remaining ones keep their indexes: going from 5 to 3
  // returns child 4, then child 3.
  while (numChildren() > count)
    returnToPool(removeChildAt(numChildren() - 1));
  while (numChildren() < count)
    addChild(getFromPool());
  arranging_ = false;
  if (renderer_) {
    for (int i = 0; i < count; ++i) {
      renderer_(i, *childAt(i));
      applySelection(*childAt(i), i);
    }
  }
  // Runs after the renderers because they may resize or hide their items, and the layout reads
  // both.
  arrange();
}

// Set the default item first: its size is sampled here and not again. The count restarts at 0, so
// rows appear only after a later setNumItems().
void List::setVirtual() {
  if (virtual_) return;
  // Every row has the default item's size; take it from one pooled item.
  auto sample = getFromPool();
  virtualItemSize_ = sample->size();
  returnToPool(std::move(sample));
  removeChildrenToPool();
  virtual_ = true;
  numItems_ = 0;
  realize(true);
}

void List::refreshVirtualList() {
  if (virtual_) {
    realize(true);
  } else if (renderer_) {
    setNumItems(numChildren());
  }
}

Node* List::itemAt(int index) {
  if (!virtual_) return childAt(index);
  showWhatWasPutOff();
  const auto found = realized_.find(index);
  return found == realized_.end() ? nullptr : found->second;
}

int List::childIndexToItemIndex(int childIndex) {
  if (!virtual_) return childIndex;
  showWhatWasPutOff();
  const Node* item = childAt(childIndex);
  for (const auto& [index, node] : realized_) {
    if (node == item) return index;
  }
  return -1;
}

int List::itemIndexToChildIndex(int itemIndex) {
  if (!virtual_) return itemIndex;
  const Node* item = itemAt(itemIndex);
  return item ? childIndex(item) : -1;
}

// A horizontal flow fills its lines from left to right and stacks them downwards, so it scrolls
// like a column.
bool List::scrollsVertically() const {
  return layout_ == ListLayout::Column || layout_ == ListLayout::FlowHorizontal;
}

Point List::maxScroll() const {
  // Content smaller than the list gives 0, not a negative limit, which std::clamp needs for its
  // bounds to be in order.
  return {std::max(0.0f, contentSize_.width - width()),
          std::max(0.0f, contentSize_.height - height())};
}

void List::clampScroll() {
  const Point limit = maxScroll();
  scroll_.x = std::clamp(scroll_.x, 0.0f, limit.x);
  scroll_.y = std::clamp(scroll_.y, 0.0f, limit.y);
  if (scrollsVertically()) {
    scroll_.x = 0;
  } else {
    scroll_.y = 0;
  }
}

void List::setScrollPosition(Point position) {
  const Point before = scroll_;
  scroll_ = position;
  clampScroll();
  // Compared after clamping, so pushing on past the end neither redraws nor realizes.
  if (scroll_ == before) return;
  invalidate();
  if (virtual_) realize(false);
}

void List::scrollBy(float dx, float dy) {
  setScrollPosition({scroll_.x + dx, scroll_.y + dy});
}

void List::scrollToView(int index) {
  Rect target;
  if (virtual_) {
    if (index < 0 || index >= numItems_) return;
    // Computed from the index, since a row out of view has no node to measure.
    target = virtualItemRect(virtualGrid(), index);
  } else {
    const Node* item = childAt(index);
    if (!item) return;
    target = {item->x(), item->y(), item->width(), item->height()};
  }
  Point next = scroll_;
  if (target.y < next.y) next.y = target.y;
  // In a list 200 high at scroll 0, an item from 250 to 300 moves the scroll to 100, just enough
  // to show its bottom edge.
  if (target.bottom() > next.y + height()) next.y = target.bottom() - height();
  if (target.x < next.x) next.x = target.x;
  if (target.right() > next.x + width()) next.x = target.right() - width();
  setScrollPosition(next);
}

// An index without a row in view is kept as it is; realize() marks the row once it scrolls in.
void List::setSelectedIndex(int index) {
  selected_ = index;
  for (int i = 0; i < numChildren(); ++i)
    applySelection(*childAt(i), childIndexToItemIndex(i));
}

void List::applySelection(Node& item, int index) const {
  // Without a selection mode the buttons keep whatever selected state they have of their own.
  if (selectionMode_ == SelectionMode::None) return;
  // The test for 0 matters when nothing is selected: a child without an item index is also -1 and
  // would match.
  if (auto* button = item.as<Button>()) button->setSelected(index == selected_ && index >= 0);
}

void List::handleItemTap(Node& item) {
  const int index = childIndexToItemIndex(childIndex(&item));
  // Selected before the handlers run, so they already read the new selectedIndex().
  if (selectionMode_ == SelectionMode::Single && index >= 0) setSelectedIndex(index);
  onClickItem.invoke(item);
}

void List::onChildrenChanged() {
  if (!arranging_ && !virtual_) arrange();
}

void List::onSizeChanged(Size old) {
  Component::onSizeChanged(old);
  virtual_ ? realize(false) : arrange();
}

void List::arrange() {
  if (virtual_ || arranging_) return;
  float x = 0, y = 0, lineExtent = 0;
  float contentW = 0, contentH = 0;
  int inLine = 0;
  for (const auto& child : children()) {
    // Hidden children take neither room nor a gap.
    if (!child->isVisible()) continue;
    const float w = child->width(), h = child->height();
    switch (layout_) {
      case ListLayout::Column:
        child->setXY(0, y);
        y += h + lineGap_;
        contentW = std::max(contentW, w);
        // The gap after the last item is not content: two items 50 high with a gap of 10 leave y
        // at 120 and the content at 110.
        contentH = y - lineGap_;
        break;
      case ListLayout::Row:
        child->setXY(x, 0);
        x += w + columnGap_;
        contentW = x - columnGap_;
        contentH = std::max(contentH, h);
        break;
      case ListLayout::FlowHorizontal:
      case ListLayout::FlowVertical: {
        // The same flow either way: along the lines (x or y) and across them (y or x).
        const bool vertical = layout_ == ListLayout::FlowVertical;
        float& along = vertical ? y : x;
        float& across = vertical ? x : y;
        float& contentAlong = vertical ? contentH : contentW;
        float& contentAcross = vertical ? contentW : contentH;
        const float itemAlong = vertical ? h : w, itemAcross = vertical ? w : h;
        const float alongGap = vertical ? lineGap_ : columnGap_;
        const float acrossGap = vertical ? columnGap_ : lineGap_;
        const float room = vertical ? height() : width();
        // An item too long for the room still gets a line, as a wrap needs something in the line
        // already. With room 320, items of 100 and gaps of 10, the third ends exactly at 320 and
        // stays; the fourth would start at 330 and wraps.
        if (inLine > 0 && ((lineItems_ > 0 && inLine >= lineItems_) ||
                           (lineItems_ == 0 && along + itemAlong > room))) {
          along = 0;
          // The thickest item of the finished line decides how far the next one moves.
          across += lineExtent + acrossGap;
          lineExtent = 0;
          inLine = 0;
        }
        child->setXY(x, y);
        along += itemAlong + alongGap;
        lineExtent = std::max(lineExtent, itemAcross);
        contentAlong = std::max(contentAlong, along - alongGap);
        contentAcross = across + lineExtent;
        ++inLine;
        break;
      }
    }
  }
  contentSize_ = {contentW, contentH};
  // The content may have shrunk under the current scroll position.
  clampScroll();
  invalidate();
}

List::Grid List::virtualGrid() const {
  Grid grid;
  grid.itemWidth = virtualItemSize_.width;
  grid.itemHeight = virtualItemSize_.height;
  if (layout_ == ListLayout::FlowHorizontal) {
    // n items have only n - 1 gaps between them, so one gap is added to the room: (320 + 10) /
    // (100 + 10) gives 3.
    grid.perLine =
        lineItems_ > 0
            ? lineItems_
            : static_cast<int>(std::floor((width() + columnGap_) / (grid.itemWidth + columnGap_)));
  } else if (layout_ == ListLayout::FlowVertical) {
    grid.perLine =
        lineItems_ > 0
            ? lineItems_
            : static_cast<int>(std::floor((height() + lineGap_) / (grid.itemHeight + lineGap_)));
  }
  // A list narrower than one item still holds one per line, and virtualItemRect() divides by this
  // number.
  grid.perLine = std::max(1, grid.perLine);
  return grid;
}

std::pair<int, int> List::virtualIndexRange(const Grid& grid, const Rect& view) const {
  // Items are laid out in lines of grid.perLine: rows, or columns for the horizontal layouts.
  const bool linesAreRows = layout_ == ListLayout::Column || layout_ == ListLayout::FlowHorizontal;
  const double step = linesAreRows ? grid.itemHeight + lineGap_ : grid.itemWidth + columnGap_;
  if (!(step > 0)) return {0, numItems_};  // lines on top of each other: look at every item
  const double start = linesAreRows ? view.y : view.x;
  const double end = start + (linesAreRows ? view.height : view.width);
  // One line more on each side: the intersection test decides at the edges.
  const double firstLine = std::max(0.0, std::floor(start / step) - 1);
  const double lastLine = std::max(0.0, std::ceil(end / step) + 1);
  const double items = static_cast<double>(numItems_);
  return {static_cast<int>(std::min(items, firstLine * grid.perLine)),
          static_cast<int>(std::min(items, (lastLine + 1) * grid.perLine))};
}

Rect List::virtualItemRect(const Grid& grid, int index) const {
  const float stepX = grid.itemWidth + columnGap_, stepY = grid.itemHeight + lineGap_;
  int column = 0, row = 0;
  switch (layout_) {
    case ListLayout::Column:
      row = index;
      break;
    case ListLayout::Row:
      column = index;
      break;
    case ListLayout::FlowHorizontal:
      // With 3 per line, index 7 lands in column 1 of row 2; the vertical flow swaps the two.
      column = index % grid.perLine;
      row = index / grid.perLine;
      break;
    case ListLayout::FlowVertical:
      row = index % grid.perLine;
      column = index / grid.perLine;
      break;
  }
  return {static_cast<float>(column) * stepX, static_cast<float>(row) * stepY, grid.itemWidth,
          grid.itemHeight};
}

void List::realize(bool renderAll) {
  if (!virtual_) return;
  const Grid grid = virtualGrid();
  contentSize_ = {0, 0};
  if (numItems_ > 0) {
    const Rect last = virtualItemRect(grid, numItems_ - 1);
    const Rect lastOfFirstLine = virtualItemRect(grid, std::min(numItems_, grid.perLine) - 1);
    contentSize_ = {std::max(last.right(), lastOfFirstLine.right()),
                    std::max(last.bottom(), lastOfFirstLine.bottom())};
  }
  clampScroll();
  if (putOffWhileUnseen()) {
    renderAllPutOff_ = renderAllPutOff_ || renderAll;
    return;
  }
  realizeRows(renderAll);
}

void List::onShowPutOff() {
  const bool renderAll = renderAllPutOff_;
  renderAllPutOff_ = false;
  realizeRows(renderAll);
}

void List::realizeRows(bool renderAll) {
  const Grid grid = virtualGrid();
  const Rect view{scroll_.x, scroll_.y, width(), height()};
  // In index order; a log adds a row at every kill, so no set is built for it. Only read
  // before any renderer runs, so a realize from a renderer may reuse it.
  std::vector<int>& wanted = wantedScratch_;
  wanted.clear();
  const auto [first, last] = virtualIndexRange(grid, view);
  for (int i = first; i < last; ++i) {
    if (virtualItemRect(grid, i).intersects(view)) wanted.push_back(i);
  }
  const auto isWanted = [&wanted](int index) {
    return std::binary_search(wanted.begin(), wanted.end(), index);
  };

  arranging_ = true;
  for (auto it = realized_.begin(); it != realized_.end();) {
    if (isWanted(it->first)) {
      ++it;
      continue;
    }
    returnToPool(removeChild(it->second));
    it = realized_.erase(it);
  }
  std::vector<int> fresh;
  for (int index : wanted) {
    if (realized_.contains(index)) continue;
    realized_[index] = addChild(getFromPool());
    fresh.push_back(index);
  }
  int order = 0;
  for (const auto& [index, item] : realized_) {
    setChildIndex(item, order++);
    const Rect box = virtualItemRect(grid, index);
    item->setXY(box.x, box.y);
  }
  arranging_ = false;

  // A renderer may change the list (and realize it again): the rows are taken first.
  const std::vector<std::pair<int, Node*>> shown(realized_.begin(), realized_.end());
  for (const auto& [index, item] : shown) {
    if ((renderAll || std::find(fresh.begin(), fresh.end(), index) != fresh.end()) && renderer_) {
      renderer_(index, *item);
    }
    applySelection(*item, index);
  }
  invalidate();
}

void List::applyLook(const Look& look) {
  Component::applyLook(look);
  if (look.layout) setLayout(*look.layout);
  if (look.lineGap || look.columnGap) {
    // A look with just one gap leaves the other as it is.
    setGaps(look.lineGap.value_or(lineGap_), look.columnGap.value_or(columnGap_));
  }
  if (look.lineItems) setLineItems(*look.lineItems);
  // Affects rows made from now on; existing children stay as they are.
  if (look.defaultItem) setDefaultItem(*look.defaultItem);
  if (look.selection) setSelectionMode(*look.selection);
}

}  // namespace ui
