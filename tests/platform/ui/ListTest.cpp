#include "platform/ui/List.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ManualUi.h"

namespace {

// A list of log rows ("Label_日志", 900 x 38) with 2 px gaps: five rows fit in 200 px.
struct Fixture {
  testing_ui::ManualUi ui;
  std::shared_ptr<ui::List> list = std::make_shared<ui::List>();
  std::vector<int> rendered;

  Fixture() {
    ui.root.packages().load("ui/Main");
    list->setDefaultItem("Label_日志");
    list->setSize(900, 200);
    list->setGaps(2, 0);
    // The renderer captures this, so a Fixture must stay where it was built. The log keeps call
    // order and repeats, which lets a test catch a row rendered twice.
    list->setItemRenderer([this](int index, ui::Node& item) {
      rendered.push_back(index);
      item.setText("row " + std::to_string(index));
    });
    ui.root.addChild(list);
  }
  // A set of addresses compares which nodes are in use and ignores their order, which may change
  // when rows are recycled.
  std::set<ui::Node*> children() const {
    std::set<ui::Node*> nodes;
    for (const auto& child : list->children())
      nodes.insert(child.get());
    return nodes;
  }
};

TEST(ListVirtual, RendersExactlyTheItemsInViewAndReusesPooledOnes) {
  Fixture f;
  f.list->setVirtual();
  f.list->setNumItems(100);
  // Five rows take 5 * 38 + 4 * 2 = 198 px of the 200, so row 5, starting at 200, is just out of
  // view.
  EXPECT_EQ(f.rendered, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(f.list->numChildren(), 5);
  EXPECT_EQ(f.list->numItems(), 100);
  // Kept to prove later that the same five nodes come back after shrinking, growing and scrolling.
  const auto firstRows = f.children();

  f.rendered.clear();
  f.list->setNumItems(3);
  EXPECT_EQ(f.rendered, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.list->numChildren(), 3);
  EXPECT_EQ(f.list->poolSize(), 2);

  f.rendered.clear();
  // Three rows are 3 * 38 + 2 * 2 = 118 px high, less than the 200 px view, so the position is
  // held at 0.
  f.list->setScrollPosition({0, 400});  // cannot scroll: three rows fit
  EXPECT_FLOAT_EQ(f.list->scrollPosition().y, 0);
  f.list->setNumItems(100);
  // Rows repeat every 40 px, so 400 puts row 10 at the top and row 14 at the bottom. Child 0 is
  // then item 10 and item 14 is child 4, while item 0 has no node and gives null.
  f.list->setScrollPosition({0, 400});
  EXPECT_FLOAT_EQ(f.list->scrollPosition().y, 400);
  EXPECT_EQ(f.list->itemAt(0), nullptr);
  ASSERT_NE(f.list->itemAt(12), nullptr);
  EXPECT_EQ(f.list->itemAt(12)->text(), "row 12");
  EXPECT_EQ(f.children(), firstRows) << "rows scrolled out are reused for the rows scrolled in";
  EXPECT_EQ(f.list->childIndexToItemIndex(0), 10);
  EXPECT_EQ(f.list->itemIndexToChildIndex(14), 4);
}

TEST(ListVirtual, ScrollingRendersOnlyTheNewlyShownRows) {
  Fixture f;
  f.list->setVirtual();
  f.list->setNumItems(20);
  f.rendered.clear();
  f.list->setScrollPosition({0, 80});  // rows 2..6 in view
  // Rows 2 to 4 were in view already and keep their content; the two nodes freed by rows 0 and 1
  // are filled as 5 and 6.
  EXPECT_EQ(f.rendered, (std::vector<int>{5, 6}));
  f.rendered.clear();
  f.list->scrollToView(19);
  // Twenty rows are 20 * 38 + 19 * 2 = 798 px high, so the largest scroll is 798 - 200 = 598,
  // which brings the last row's bottom to the list's bottom edge.
  EXPECT_FLOAT_EQ(f.list->scrollPosition().y, f.list->maxScroll().y);
  ASSERT_NE(f.list->itemAt(19), nullptr);
  const ui::Rect last = f.list->itemAt(19)->globalRect();
  EXPECT_LE(last.bottom(), f.list->globalRect().bottom() + 0.01f) << "the row is fully in view";
  f.list->scrollToView(19);
  // The log was not cleared between the two calls, so the limit covers both: rows 15 to 19 from
  // the first leave no room for a render by the second.
  EXPECT_TRUE(f.rendered.size() <= 5u) << "a row already in view does not move the list";
}

TEST(ListVirtual, EmptiedListHoldsNoRows) {
  Fixture f;
  f.list->setVirtual();
  f.list->setNumItems(7);
  f.list->setNumItems(0);
  EXPECT_EQ(f.list->numChildren(), 0);
  // Only five of the seven items ever had a node, so five is what the pool gets back.
  EXPECT_EQ(f.list->poolSize(), 5);
  EXPECT_EQ(f.list->contentSize().height, 0);
}

// What a virtual list shows: each row's text and place, the scroll and the content.
std::string shownRows(ui::List& list) {
  std::string rows = "scroll " + std::to_string(list.scrollPosition().y) + " content " +
                     std::to_string(list.contentSize().height) + "\n";
  for (const auto& child : list.children())
    rows += child->text() + " at " + std::to_string(child->y()) + "\n";
  return rows;
}

// While the root is unseen the rows are laid out once, when it is seen again, and end as
// the rows laid out at every change: the log's way (a row added, scrolled into view) and
// the others' (shrunk, grown, scrolled back, emptied).
TEST(ListVirtual, RowsPutOffWhileUnseenAreTheRowsLaidOutAtOnce) {
  using Steps = std::function<void(ui::List&)>;
  const auto addAndFollow = [](int count) {
    return [count](ui::List& list) {
      for (int n = 1; n <= count; ++n) {
        list.setNumItems(n);
        list.scrollToView(n - 1);
      }
    };
  };
  const struct Case {
    const char* name;
    Steps steps;
  } cases[] = {
      {"a log of 30 rows", addAndFollow(30)},
      {"shrunk below the view",
       [&](ui::List& list) {
         addAndFollow(30)(list);
         list.setNumItems(3);
       }},
      {"scrolled back to the top and grown",
       [&](ui::List& list) {
         addAndFollow(12)(list);
         list.setScrollPosition({0, 0});
         list.setNumItems(40);
         list.scrollBy(0, 55);
       }},
      {"emptied and one row again",
       [&](ui::List& list) {
         addAndFollow(9)(list);
         list.setNumItems(0);
         list.setNumItems(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string laidOutAtOnce;
    {
      Fixture f;
      f.list->setVirtual();
      c.steps(*f.list);
      laidOutAtOnce = shownRows(*f.list);
    }
    Fixture f;
    f.list->setVirtual();
    f.rendered.clear();
    f.ui.root.setUnseen(true);
    c.steps(*f.list);
    EXPECT_TRUE(f.rendered.empty()) << "no row is rendered while nobody looks";
    f.ui.root.setUnseen(false);
    EXPECT_EQ(shownRows(*f.list), laidOutAtOnce);
  }
}

TEST(ListVirtual, AskedForARowWhileUnseenLaysTheRowsOutFirst) {
  Fixture f;
  f.list->setVirtual();
  f.ui.root.setUnseen(true);
  f.list->setNumItems(20);
  f.list->scrollToView(19);
  ASSERT_NE(f.list->itemAt(19), nullptr);
  EXPECT_EQ(f.list->itemAt(19)->text(), "row 19");
  EXPECT_EQ(f.list->itemAt(0), nullptr) << "scrolled out of view";
}

TEST(ListPool, ItemsReturnedToThePoolAreTakenAgain) {
  Fixture f;
  ui::Node* a = f.list->addItemFromPool();
  ui::Node* b = f.list->addItemFromPool();
  ui::Node* c = f.list->addItemFromPool();
  EXPECT_FLOAT_EQ(b->y(), 40) << "rows stack with the list's gap";
  EXPECT_FLOAT_EQ(c->y(), 80);
  f.list->removeChildToPool(b);
  // Removing the middle row moves the one below up by a row and its gap, from 80 to 40.
  EXPECT_FLOAT_EQ(c->y(), 40) << "the rows close up";
  f.list->removeChildrenToPool();
  EXPECT_EQ(f.list->numChildren(), 0);
  EXPECT_EQ(f.list->poolSize(), 3);
  std::set<ui::Node*> again;
  for (int i = 0; i < 3; ++i)
    again.insert(f.list->addItemFromPool());
  // Compared as a set because the order in which the pool hands nodes out does not matter, only
  // that no new one is made.
  EXPECT_EQ(again, (std::set<ui::Node*>{a, b, c}));
  EXPECT_EQ(f.list->poolSize(), 0);
}

TEST(ListPool, CountWithoutVirtualModeRendersEveryChild) {
  Fixture f;
  f.list->setNumItems(8);
  EXPECT_EQ(f.list->numChildren(), 8) << "a plain list holds every row, in view or not";
  EXPECT_EQ(f.rendered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FLOAT_EQ(f.list->contentSize().height, 8 * 38 + 7 * 2);
}

TEST(ListSelection, TappedItemIsSelectedAndReported) {
  testing_ui::ManualUi ui;
  ui.root.packages().load("ui/Main");
  auto list = std::make_shared<ui::List>();
  list->setDefaultItem("炼丹item");
  list->setSelectionMode(ui::SelectionMode::Single);
  list->setLayout(ui::ListLayout::Row);
  list->setSize(800, 170);
  ui.root.addChild(list);
  list->setNumItems(3);
  std::vector<int> clicked;
  // The handler gets the tapped node, not its index, so the index is looked up in the list.
  list->onClickItem.add([&](ui::Node& item) { clicked.push_back(list->childIndex(&item)); });
  // The global rectangle is read after the items are laid out, and the tap lands 10 px inside the
  // second one.
  const ui::Rect second = list->childAt(1)->globalRect();
  ui.root.tap(second.x + 10, second.y + 10);
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(list->selectedIndex(), 1);
  EXPECT_TRUE(list->childAt(1)->as<ui::Button>()->selected());
  EXPECT_FALSE(list->childAt(0)->as<ui::Button>()->selected());
}

TEST(ListScroll, DraggingScrollsAndDoesNotTap) {
  Fixture f;
  f.list->setVirtual();
  f.list->setNumItems(30);
  int taps = 0;
  f.list->onClickItem.add([&](ui::Node&) { ++taps; });
  const ui::Rect box = f.list->globalRect();
  f.ui.root.pointerDown({box.x + 100, box.y + 150});
  f.ui.root.pointerMove({box.x + 100, box.y + 120});
  f.ui.root.pointerMove({box.x + 100, box.y + 50});
  f.ui.root.pointerUp({box.x + 100, box.y + 50});
  // The pointer went up from 150 to 50, so the content follows by 100 px. The wheel step below
  // adds 40 to that, and both stay well under the largest scroll of 998.
  EXPECT_FLOAT_EQ(f.list->scrollPosition().y, 100);
  EXPECT_EQ(taps, 0);
  f.ui.root.scroll({box.x + 10, box.y + 10}, 0, 40);
  EXPECT_FLOAT_EQ(f.list->scrollPosition().y, 140);
}

// Items of mixed sizes in a 100 x 70 list with a line gap of 2 and a column gap of 3:
// each flow wraps on the room left or on the items-per-line count, along its own axis.
TEST(ListFlow, WrapsAlongItsAxisAndMeasuresTheContent) {
  struct Case {
    const char* name;
    ui::ListLayout layout;
    int lineItems;
    std::vector<ui::Point> positions;
    ui::Size content;
  };
  const std::vector<Case> cases = {
      {"horizontal, wraps on width",
       ui::ListLayout::FlowHorizontal,
       0,
       {{0, 0}, {43, 0}, {0, 32}, {33, 32}},
       {93, 57}},
      {"vertical, wraps on height",
       ui::ListLayout::FlowVertical,
       0,
       {{0, 0}, {0, 32}, {53, 0}, {53, 27}},
       {83, 52}},
      {"horizontal, three a line",
       ui::ListLayout::FlowHorizontal,
       3,
       {{0, 0}, {43, 0}, {96, 0}, {0, 32}},
       {126, 42}},
      {"vertical, two a line",
       ui::ListLayout::FlowVertical,
       2,
       {{0, 0}, {0, 32}, {53, 0}, {53, 27}},
       {83, 52}},
  };
  const std::vector<ui::Size> sizes = {{40, 30}, {50, 20}, {30, 25}, {20, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_ui::ManualUi ui;
    auto list = std::make_shared<ui::List>();
    list->setSize(100, 70);
    list->setGaps(2, 3);
    list->setLayout(c.layout);
    list->setLineItems(c.lineItems);
    ui.root.addChild(list);
    for (const ui::Size& size : sizes) {
      auto item = std::make_shared<ui::Node>(ui::NodeKind::Component);
      item->setSize(size.width, size.height);
      list->addChild(item);
    }
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
      EXPECT_FLOAT_EQ(list->childAt(i)->x(), c.positions[i].x) << "item " << i;
      EXPECT_FLOAT_EQ(list->childAt(i)->y(), c.positions[i].y) << "item " << i;
    }
    EXPECT_FLOAT_EQ(list->contentSize().width, c.content.width);
    EXPECT_FLOAT_EQ(list->contentSize().height, c.content.height);
  }
}

}  // namespace
