#pragma once

#include <string>
#include <vector>

#include "framework/SingletonBehaviour.h"

namespace Main {
class ui_RiZhi;
}
namespace ui {
class Node;
}

namespace gameui {

// The short log of recent events in the main panel; not saved.
class 日志 : public framework::SingletonBehaviour<日志> {
 public:
  // More entries than this and the next one starts a new list.
  static constexpr std::size_t k最多条数 = 20;

  Main::ui_RiZhi* _uiRiZhi = nullptr;  // bound from the scene start on
  std::vector<std::string> _logList;   // oldest first, at most 21

  // Appends an entry (an empty text is ignored) and scrolls it into view.
  void fun_添加日志(const std::string& log);
  void fun_清除日志();
  // Draws row `index` of the log list.
  void OnLogItemRenderer(int index, ui::Node& item);

 protected:
  void onStart() override;

 private:
  void fun_刷新列表();
};

}  // namespace gameui
