#include "ui/浮动提示.h"

#include <algorithm>
#include <memory>

#include "platform/engine/DebugLog.h"
#include "platform/ui/Color.h"
#include "platform/ui/List.h"
#include "platform/ui/Text.h"
#include "platform/ui/Transition.h"
#include "ui/UIManager.h"
#include "ui/bindings/Label_text.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/bindings/ui_Game.h"

namespace gameui {

namespace {

constexpr float k浮动文字描边 = 3;

// How far a floating line rises: the lowest offset of its "t0" y track.
float riseOf(const ui::Transition& t0) {
  float rise = 0;
  for (const auto& track : t0.def().tracks) {
    if (track.property != ui::TrackProperty::Y || !track.relative) continue;
    for (const auto& key : track.keys)
      rise = std::min(rise, key.a);
  }
  return -rise;
}

}  // namespace

void 浮动提示::fun_添加(const std::string& text) {
  auto* panel = UIManager::Instance().GetPanel<Main::ui_Game>();
  if (!panel || !panel->f_ui_除妖) return;
  ui::List* list = panel->f_ui_除妖->f_list_任务奖励;
  auto* line = dynamic_cast<Main::Label_text*>(list->addItemFromPool());
  if (!line) {
    engine::log().error("浮动提示: the floating line list does not make Label_text items");
    return;
  }
  line->setTitle(text);
  line->setAlpha(1);
  // The lines float over the demon's picture: bold with a heavier outline they stay legible.
  if (auto* title = dynamic_cast<ui::Text*>(line->child("title"))) {
    title->setBold(true);
    title->setStroke(ui::Color::black(), k浮动文字描边);
  }
  // The list stacks lines from its top; a line starts one rise lower so that it
  // floats up inside the list instead of out of its clip.
  line->setXY(line->x(), line->y() + riseOf(*line->f_t0));
  std::weak_ptr<ui::Node> item = line->weak_from_this();
  std::weak_ptr<ui::Node> owner = list->weak_from_this();
  line->f_t0->playThenTidy([item, owner] {
    auto lineNode = item.lock();
    auto listNode = owner.lock();
    if (!lineNode || !listNode || lineNode->parent() != listNode.get()) return;
    static_cast<ui::List*>(listNode.get())->removeChildToPool(lineNode.get());
  });
}

}  // namespace gameui
