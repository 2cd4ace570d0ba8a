/*
 * Draws a pool's entries twice: as list rows with a bar each, and as coloured segments stacked on
 * one strip. fun_显示 copies the shares it is given, and the row renderer installed by initWindow
 * reads that copy by index. The copy therefore has to be replaced before the item count is set.
 * The switch button only calls onToggle and changes nothing here itself.
 */
#include "combat/窗口_概率池.h"

#include <algorithm>
#include <memory>

#include "combat/ChancePoolItem.h"
#include "platform/ui/List.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "ui/bindings/GaiLvChiitem.h"

namespace combat {

void 窗口_概率池::initWindow() {
  GameWindow::initWindow();
  Main::Window_GaiLvChi& view = *frame();
  view.f_list->setItemRenderer([this](int index, ui::Node& item) {
    // An index outside the copy leaves the row as it is instead of reading past the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= _shares.size()) return;
    const auto& share = _shares[static_cast<std::size_t>(index)];
    auto& row = static_cast<Main::GaiLvChiitem&>(item);
    row.setText(share.text);
    if (auto* title = dynamic_cast<ui::Text*>(row.child("title"))) title->setColor(share.color);
    // The share is a fraction and the bar takes a percentage: 0.25 becomes 25.
    row.f_bar_比例->setValue(share.share * 100.0);
    if (auto* bar = dynamic_cast<ui::Shape*>(row.f_bar_比例->child("bar"))) {
      bar->setFillColor(share.color);
    }
  });
  view.f_btn_切换->onClick.set([this] {
    if (onToggle) onToggle();
  });
}

void 窗口_概率池::fun_显示(const std::vector<ChancePoolVisualizer::Share>& shares,
                           const std::string& poolName, float totalWeight, bool normalized) {
  Main::Window_GaiLvChi* view = frame();
  if (!view) return;
  _shares = shares;
  view->f_text_池名->setVisible(!poolName.empty());
  view->f_text_池名->setText(poolName);
  view->f_list->setNumItems(static_cast<int>(_shares.size()));
  view->f_text_总权重->setText(_shares.empty()
                                   ? "池中还没有条目"
                                   : "共 " + std::to_string(_shares.size()) + " 项，总权重 " +
                                         detail::ChancePoolWeightText(totalWeight));
  // The label names the view a tap leads to, not the one on show.
  view->f_btn_切换->setText(normalized ? "显示权重" : "显示比例");
  fun_绘制累计条(_shares);
}

// One segment per entry, each as wide as the shares up to it; a later one lies beneath
// the earlier ones, so each shows only its own part of the strip.
void 窗口_概率池::fun_绘制累计条(const std::vector<ChancePoolVisualizer::Share>& shares) {
  ui::Component& strip = *frame()->f_stack;
  // Segments are kept between calls: surplus ones go, lacking ones are added, and the loop below
  // sets each one anew, so it does not matter which entry a segment served before.
  while (strip.numChildren() > static_cast<int>(shares.size()))
    strip.removeChildAt(strip.numChildren() - 1);
  while (strip.numChildren() < static_cast<int>(shares.size()))
    strip.addChildAt(std::make_shared<ui::Shape>(), 0);
  // Children run bottom to top: entry i is child count-1-i.
  const int count = static_cast<int>(shares.size());
  for (int i = 0; i < count; ++i) {
    auto* segment = dynamic_cast<ui::Shape*>(strip.childAt(count - 1 - i));
    const auto& share = shares[static_cast<std::size_t>(i)];
    segment->setXY(0, 0);
    // Shares of 0.5, 0.3 and 0.2 accumulate to 0.5, 0.8 and 1.0. On a strip 200 wide the segments
    // are 100, 160 and 200 wide, and the second is seen only from 100 to 160. The clamp keeps a
    // sum rounded slightly above 1 inside the strip.
    segment->setSize(strip.width() * std::clamp(share.cumulative, 0.0f, 1.0f), strip.height());
    segment->setFillColor(share.color);
    segment->setVisible(true);
  }
}

}  // namespace combat
