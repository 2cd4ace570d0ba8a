#include "ui/弹出提示.h"

#include <memory>

#include "platform/engine/DebugLog.h"
#include "platform/ui/Root.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_DanChuTiShi.h"

namespace ui {

void 弹出提示::fun_弹出提示(const std::string& text) {
  // The manager's first use registers the binding classes the toast is built as.
  UIManager::Instance();
  auto toast = std::dynamic_pointer_cast<Main::ui_DanChuTiShi>(
      UIManager::LoadComponent("Main", "ui_DanChuTiShi"));
  if (!toast) {
    engine::log().error("the toast item ui_DanChuTiShi is not built as its binding class");
    return;
  }
  Root::current().showPopup(toast);
  toast->f_text_info->setText(text);
  // The popup holds the toast; the completion must not keep it alive on its own.
  std::weak_ptr<Main::ui_DanChuTiShi> shown = toast;
  toast->f_hide->play([shown] {
    const auto finished = shown.lock();
    if (!finished) return;
    if (Root* shownOn = finished->root()) shownOn->hidePopup(finished.get());
    finished->dispose();
  });
}

}  // namespace ui
