#include "ui/日志.h"

#include "platform/engine/DebugLog.h"
#include "platform/ui/List.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_Game.h"
#include "ui/bindings/ui_RiZhi.h"

namespace gameui {

void 日志::onStart() {
  auto* game = UIManager::Instance().GetPanel<Main::ui_Game>();
  if (!game || !game->f_ui_日志) {
    engine::log().error("日志: the main panel is not shown, so the log has nowhere to go");
    return;
  }
  _uiRiZhi = game->f_ui_日志;
  ui::List& list = *_uiRiZhi->f_list;
  list.setVirtual();
  // The panel may outlive this behaviour (a scene torn down under a kept root).
  const engine::LifetimeToken alive = lifetime();
  list.setItemRenderer([this, alive](int index, ui::Node& item) {
    if (engine::ownerAlive(alive)) OnLogItemRenderer(index, item);
  });
  list.setNumItems(static_cast<int>(_logList.size()));
  fun_添加日志("修仙世界加载完毕");
  _uiRiZhi->f_btn_清空->onClick.set([this, alive] {
    if (engine::ownerAlive(alive)) fun_清除日志();
  });
}

void 日志::fun_添加日志(const std::string& log) {
  if (log.empty()) return;
  // Tested before the push: with 21 entries stored, 21 > 20 empties the list and the new entry
  // becomes row 0.
  if (_logList.size() > k最多条数) _logList.clear();
  _logList.push_back(log);
  fun_刷新列表();
}

void 日志::fun_清除日志() {
  _logList.clear();
  fun_刷新列表();
}

void 日志::OnLogItemRenderer(int index, ui::Node& item) {
  if (index < 0 || static_cast<std::size_t>(index) >= _logList.size()) return;
  item.setText(_logList[static_cast<std::size_t>(index)]);
}

void 日志::fun_刷新列表() {
  if (!_uiRiZhi) return;
  ui::List& list = *_uiRiZhi->f_list;
  const int count = static_cast<int>(_logList.size());
  list.setNumItems(count);  // renders every row in view again
  if (count > 0) list.scrollToView(count - 1);
}

}  // namespace gameui
