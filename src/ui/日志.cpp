#include "ui/日志.h"

namespace ui {

// Placeholder until the log lands.
void 日志::Start() {}
void 日志::fun_添加日志(const std::string& log) {
  if (!log.empty()) _logList.push_back(log);
}
void 日志::fun_清除日志() { _logList.clear(); }

}  // namespace ui
