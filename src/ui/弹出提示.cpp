#include "ui/弹出提示.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/DebugLog.h"
#include "platform/ui/Root.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_DanChuTiShi.h"

namespace gameui {

namespace {

// Design pixels between the finger and the toast, so the tapped button stays in sight.
constexpr float kClearOfTouch = 70;
constexpr float kGapBetweenToasts = 8;

// Above the touch (below it where the top edge leaves no room), then moved on in the
// same direction past every toast already showing, so none lies on another.
ui::Point toastCentre(const ui::Root& root, ui::Size size, ui::Point touch) {
  const float x =
      std::clamp(touch.x - size.width / 2, 0.0f, std::max(0.0f, root.width() - size.width));
  const bool above = touch.y - kClearOfTouch - size.height >= 0;
  float y = above ? touch.y - kClearOfTouch - size.height : touch.y + kClearOfTouch;
  std::vector<ui::Rect> shown;
  for (ui::Node* popup : root.popups()) {
    if (dynamic_cast<Main::ui_DanChuTiShi*>(popup))
      shown.push_back({popup->x(), popup->y(), popup->width(), popup->height()});
  }
  for (std::size_t moves = 0; moves <= shown.size(); ++moves) {
    const ui::Rect wanted{x, y, size.width, size.height};
    const auto covered = std::find_if(shown.begin(), shown.end(), [&](const ui::Rect& other) {
      return other.intersects(wanted);
    });
    if (covered == shown.end()) break;
    y = above ? covered->y - kGapBetweenToasts - size.height
              : covered->bottom() + kGapBetweenToasts;
  }
  return {x + size.width / 2, y + size.height / 2};
}

// Toasts that ended while nobody looked, kept for the next ones: a fast-forward shows
// thousands, and building each from the package cost more than all else it does for one.
// An ended toast is the package's toast again once placed, given its text and played
// (its hide sets every property it changed at its first frame).
struct SpareToasts {
  std::vector<std::shared_ptr<Main::ui_DanChuTiShi>> ended;
};

std::shared_ptr<Main::ui_DanChuTiShi> newToast(ui::Root& root) {
  auto& spare = root.attachment<SpareToasts>().ended;
  if (root.unseen() && !spare.empty()) {
    auto toast = std::move(spare.back());
    spare.pop_back();
    return toast;
  }
  // The manager's first use registers the binding classes the toast is built as.
  UIManager::Instance();
  return std::dynamic_pointer_cast<Main::ui_DanChuTiShi>(
      UIManager::LoadComponent("Main", "ui_DanChuTiShi"));
}

}  // namespace

void 弹出提示::fun_弹出提示(const std::string& text) {
  ui::Root& root = ui::Root::current();
  auto toast = newToast(root);
  if (!toast) {
    engine::log().error("the toast item ui_DanChuTiShi is not built as its binding class");
    return;
  }
  root.showPopup(toast, toastCentre(root, toast->size(), root.lastTouchPosition()));
  toast->f_text_info->setText(text);
  // The popup holds the toast; the completion must not keep it alive on its own.
  std::weak_ptr<Main::ui_DanChuTiShi> shown = toast;
  toast->f_hide->play([shown] {
    const auto finished = shown.lock();
    if (!finished) return;
    ui::Root* shownOn = finished->root();
    if (shownOn) shownOn->hidePopup(finished.get());
    if (shownOn && shownOn->unseen()) {
      shownOn->attachment<SpareToasts>().ended.push_back(finished);
      return;
    }
    finished->dispose();
  });
}

}  // namespace gameui
