#include "timed/窗口_离线奖励.h"

#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "framework/StringExtensions.h"
#include "platform/ui/Text.h"
#include "timed/离线奖励.h"

namespace timed {

void 窗口_离线奖励::initWindow() {
  GameWindow::initWindow();
  _uilixian = frame();
  _uilixian->f_btn_领取->onClick.set([this] { fun_领取(); });
}

void 窗口_离线奖励::fun_领取() {
  if (_已领取) return;  // one payout per offer
  _已领取 = true;
  离线奖励::GetInstance().fun_领取奖励(linshiAll,
                                       std::chrono::seconds(std::exchange(_离线秒数, 0)));
  gameui::UIManager::Instance().HideWindow<窗口_离线奖励>(false);
}

void 窗口_离线奖励::展示奖励(std::chrono::seconds time, double linshi) {
  linshiAll = linshi;
  _离线秒数 = time.count();
  _已领取 = false;
  if (!_uilixian) return;  // not built yet
  _uilixian->f_text_获得奖励->setText("离线时间：" + fun_时间文本(time) +
                                      ",获得灵石: " + fun_数量文本(linshi));
}

std::string 窗口_离线奖励::fun_时间文本(std::chrono::seconds time) {
  // The sign is dropped, so -90 s reads 00:01:30.
  const long long total = time.count() < 0 ? -time.count() : time.count();
  // 93784 s is 1 day with 7384 s left over, which gives 1.02:03:04.
  const long long days = total / 86400;
  const std::string clock =
      fmt::format("{:02}:{:02}:{:02}", total % 86400 / 3600, total % 3600 / 60, total % 60);
  return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

std::string 窗口_离线奖励::fun_数量文本(double amount) {
  return framework::StringExtensions::FormatPlain(amount);
}

}  // namespace timed
