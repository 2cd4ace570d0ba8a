#pragma once

#include <string>
#include <vector>

#include "framework/SingletonComponent.h"

namespace Main {
class ui_RiZhi;
}

namespace ui {

// The short log of recent events in the main panel; not saved.
class 日志 : public framework::SingletonComponent<日志> {
 public:
  Main::ui_RiZhi* _uiRiZhi = nullptr;
  std::vector<std::string> _logList;  // oldest first, at most 21

  void fun_添加日志(const std::string& log);
  void fun_清除日志();

 protected:
  void Start() override;
};

}  // namespace ui
