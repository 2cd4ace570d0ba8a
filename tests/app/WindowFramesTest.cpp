// Every text a shown window draws stays inside the window's frame, its own box and the
// button holding it, with the long values a late game brings: huge counts and balances,
// a high level, years of play. Measured with the real font, as the screenshots are.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ads/窗口_Vip.h"
#include "combat/窗口_套装.h"
#include "combat/窗口_宠物.h"
#include "combat/窗口_自动除妖.h"
#include "combat/窗口_除魔.h"
#include "framework/EnumNames.h"
#include "items/洞府.h"
#include "items/窗口_出售.h"
#include "items/窗口_商城.h"
#include "items/窗口_抽奖.h"
#include "items/窗口_数量选择.h"
#include "items/窗口_洞府.h"
#include "items/窗口_炼丹.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "progression/玩家.h"
#include "progression/窗口_称号.h"
#include "progression/窗口_突破.h"
#include "progression/窗口_统计.h"
#include "progression/窗口_设置.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "support/GameHarness.h"
#include "support/PlacedBalance.h"
#include "support/PlacedRecord.h"
#include "timed/窗口_历练.h"
#include "timed/窗口_挂机.h"
#include "timed/窗口_离线奖励.h"
#include "timed/窗口_聚灵阵.h"
#include "ui/InformationBox.h"
#include "ui/UIManager.h"

namespace {

// Texts are laid out on whole lines: a line may stand a few design pixels past a box that
// was drawn to the font's size.
constexpr float kSlack = 4;

bool inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

std::optional<ui::Rect> intersect(const ui::Rect& a, const ui::Rect& b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  if (right <= left || bottom <= top) return std::nullopt;
  return ui::Rect{left, top, right - left, bottom - top};
}

std::string describe(const ui::Rect& r) {
  return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", r.x, r.y, r.width, r.height);
}

std::string pathOf(const ui::Node& node, const ui::Node& frame) {
  std::string path = node.name();
  for (const ui::Node* n = node.parent(); n && n != &frame; n = n->parent())
    path = n->name() + "." + path;
  return path;
}

// The frame's extent: its box and the art hung on its edges (the title bar, the close
// button), which stand partly outside the box by design.
ui::Rect frameExtent(ui::Component& frame) {
  ui::Rect extent = frame.globalRect();
  for (const auto& child : frame.children()) {
    const ui::NodeKind kind = child->kind();
    if (!child->isVisible() || (kind != ui::NodeKind::Image && kind != ui::NodeKind::Shape &&
                                kind != ui::NodeKind::Loader && kind != ui::NodeKind::Button)) {
      continue;
    }
    const ui::Rect box = child->globalRect();
    const float left = std::min(extent.x, box.x), top = std::min(extent.y, box.y);
    extent = {left, top, std::max(extent.right(), box.right()) - left,
              std::max(extent.bottom(), box.bottom()) - top};
  }
  return extent;
}

// Walks a frame's texts and says which lines stand outside what holds them.
class FrameCheck {
 public:
  explicit FrameCheck(ui::Component& frame) : frame_(frame), extent_(frameExtent(frame)) {}

  std::vector<std::string> run() {
    visit(frame_, std::nullopt, nullptr);
    return problems_;
  }

 private:
  void visit(ui::Node& node, std::optional<ui::Rect> clip, const ui::Button* button) {
    if (!node.isVisible() || node.alpha() <= 0.01f) return;
    if (auto* text = node.as<ui::Text>()) {
      check(*text, clip, button);
      return;
    }
    auto* component = node.as<ui::Component>();
    if (!component) return;
    if (component->clipsChildren()) {
      const ui::Rect box = component->globalRect();
      clip = clip ? intersect(*clip, box) : std::optional(box);
      if (!clip) return;
    }
    if (auto* held = node.as<ui::Button>(); held && &node != &frame_) button = held;
    for (const auto& child : component->children())
      visit(*child, clip, button);
  }

  void check(ui::Text& text, std::optional<ui::Rect> clip, const ui::Button* button) {
    const ui::Rect own = text.globalRect();
    // A text that scrolls is cut to its own box.
    if (text.maxScroll() > 0) clip = clip ? intersect(*clip, own) : std::optional(own);
    const ui::Transform toGlobal = text.globalTransform();
    for (const ui::TextRun& run : text.layout().runs) {
      if (run.kind == ui::TextRun::Kind::Text &&
          run.text.find_first_not_of(' ') == std::string::npos)
        continue;
      std::optional<ui::Rect> shown = toGlobal.apply(run.box);
      if (clip) shown = intersect(*shown, *clip);
      if (!shown) continue;
      const auto report = [&](const char* what, const ui::Rect& holder) {
        problems_.push_back(fmt::format("{} '{}' at {} lies outside {} {}", pathOf(text, frame_),
                                        run.text, describe(*shown), what, describe(holder)));
      };
      if (!inside(*shown, extent_)) {
        report("the window's frame", extent_);
      } else if (!inside(*shown, own)) {
        report("its own box", own);
      } else if (button && !inside(*shown, button->globalRect())) {
        report("its button", button->globalRect());
      }
    }
  }

  ui::Component& frame_;
  ui::Rect extent_;
  std::vector<std::string> problems_;
};

// The frame of the top window (a window's content holds one child "frame").
ui::Component* topFrame() {
  ui::Window* window = ui::Root::current().topWindow();
  if (!window || !window->contentPane()) return nullptr;
  return dynamic_cast<ui::Component*>(window->contentPane()->child("frame"));
}

// A late game: balances and statistics in the hundreds of billions, items by the ten thousand.
void fillWithLongValues(testing_support::GameHarness& game) {
  auto& currency = progression::货币::GetInstance();
  testing_support::placeBalance(currency, progression::货币类型::灵石, 987'654'321'987'654.0);
  testing_support::placeBalance(currency, progression::货币类型::能量, 987'654'321'987'654.0);
  testing_support::editRecord(progression::玩家::GetInstance(),
                              [&](auto& record) { record.等级 = 80; });
  // Past ten thousand of each item (the cave shows stacks of 99, so not far past).
  auto& cave = items::洞府::GetInstance();
  for (const auto& item : cave.物品数据())
    cave.fun_增减物品(item.名称, 12'345);
  auto& statistics = progression::统计::GetInstance();
  for (progression::统计类型 type : framework::enumValues<progression::统计类型>())
    statistics.fun_记录(type, 98'765'432'109.0);
  game.advance(0.5);
}

struct WindowCase {
  const char* name;
  std::function<void()> open;
};

template <class Window>
WindowCase shown(const char* name) {
  return {name, [] { gameui::UIManager::Instance().ShowWindow<Window>(false); }};
}

TEST(WindowFrames, NoTextOfAnyWindowIsDrawnOutsideItsFrameWithLongValues) {
  testing_support::GameHarness game;
  game.advance(0.5);
  // The real font's measures, as in the screenshots.
  std::string error;
  ASSERT_TRUE(game.driver().screenshot(game.dir() / "first.png", error)) << error;
  fillWithLongValues(game);

  const std::vector<WindowCase> cases = {
      shown<progression::窗口_设置>("窗口_设置"),
      shown<progression::窗口_统计>("窗口_统计"),
      shown<progression::窗口_突破>("窗口_突破"),
      // 窗口_称号 holds no content logic yet.
      shown<items::窗口_商城>("窗口_商城"),
      {"窗口_商城 goods",
       [] {
         auto* shop = gameui::UIManager::Instance().ShowWindow<items::窗口_商城>(false);
         shop->_Window_ShangCheng->f_c1->setSelectedPage("普通商城");
       }},
      {"窗口_数量选择",
       [] {
         auto* dialog = gameui::UIManager::Instance().ShowWindow<items::窗口_数量选择>(false);
         auto& cave = items::洞府::GetInstance();
         dialog->fun_刷新数据(cave.物品数据().back(), true);
       }},
      shown<items::窗口_洞府>("窗口_洞府"),
      shown<items::窗口_出售>("窗口_出售"),
      shown<items::窗口_抽奖>("窗口_抽奖"),
      shown<items::窗口_炼丹>("窗口_炼丹"),
      shown<combat::窗口_宠物>("窗口_宠物"),
      shown<combat::窗口_套装>("窗口_套装"),
      shown<combat::窗口_除魔>("窗口_除魔"),
      shown<combat::窗口_自动除妖>("窗口_自动除妖"),
      {"窗口_除妖奖励", [&game] { game.click("ui_Game.f_ui_除妖.f_btn_除妖"); }},
      shown<timed::窗口_历练>("窗口_历练"),
      shown<timed::窗口_聚灵阵>("窗口_聚灵阵"),
      shown<timed::窗口_挂机>("窗口_挂机"),
      {"窗口_离线奖励",
       [] {
         auto* reward = gameui::UIManager::Instance().ShowWindow<timed::窗口_离线奖励>(false);
         reward->展示奖励(std::chrono::hours(24 * 365 * 3), 987'654'321'987.0);
       }},
      shown<ads::窗口_Vip>("窗口_Vip"),
      {"InformationBoxWindow",
       [] {
         gameui::InformationBox::Show(
             "灵石不足，前往商店购买灵石。灵石可在商城观看视频获得，也可出售装备与丹药换取，"
             "每日首次观看还有额外奖励",
             [] {});
       }},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    game.advance(0.6);  // past "show"
    ui::Component* frame = topFrame();
    ASSERT_NE(frame, nullptr) << "no window with a frame came up";
    for (const std::string& problem : FrameCheck(*frame).run())
      ADD_FAILURE() << problem;
    for (int i = 0; i < 5 && ui::Root::current().topWindow(); ++i) {
      game.pressEscape();
      game.advance(0.6);
    }
  }
}

}  // namespace
