#include "progression/窗口_设置.h"

#include <array>
#include <cstddef>
#include <optional>

#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Root.h"
#include "platform/ui/TextInput.h"
#include "progression/游戏事件.h"
#include "progression/货币.h"
#include "ui/InformationBox.h"
#include "ui/弹出提示.h"

namespace progression {

namespace {

struct 兑换码 {
  const char* setting;
  const char* 确认文本;
  double 能量;
  double 灵石;
  int 标记值;
};

constexpr std::array<兑换码, 3> k兑换码{{
    {窗口_设置::kFirstCodeSetting, "能量+200,灵石+2000", 200, 2000, 1},
    {窗口_设置::kSecondCodeSetting, "灵石+5000", 0, 5000, 2},
    {窗口_设置::kThirdCodeSetting, "灵石+5000", 0, 5000, 2},
}};

// Every character is compared whatever the first difference, so the time taken tells
// nothing about how much of a guess was right.
bool fun_相同(const std::string& typed, const std::string& code) {
  if (typed.size() != code.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    difference |= static_cast<unsigned char>(typed[i] ^ code[i]);
  }
  return difference == 0;
}

std::string fun_标记(std::size_t index, const std::string& code) {
  if (index == 0) return 窗口_设置::kFirstMarker;
  if (index == 1) return std::string(窗口_设置::kSecondMarkerPrefix) + code;
  return code;
}

}  // namespace

void 窗口_设置::initWindow() {
  GameWindow::initWindow();
  _sheZhi = frame();
  _sheZhi->f_btn_开启声音->onClick.set([this] { fun_开启声音(); });
  _sheZhi->f_btn_关闭声音->onClick.set([this] { fun_关闭声音(); });
  _sheZhi->f_btn_兑换->onClick.set([this] { fun_兑换(); });
}

void 窗口_设置::onCloseAnimationFinished() {
  游戏事件::GetInstance().设置窗口关闭.raise();
}

void 窗口_设置::fun_开启声音() {
  ui::Root::current().setSoundEnabled(true);
  engine::Runtime::current().setMusicEnabled(true);
}

void 窗口_设置::fun_关闭声音() {
  ui::Root::current().setSoundEnabled(false);
  engine::Runtime::current().setMusicEnabled(false);
}

void 窗口_设置::fun_兑换() {
  if (!_sheZhi) return;  // not opened yet
  const std::string text = _sheZhi->f_input_兑换码->text();
  if (text.empty()) {
    ui::弹出提示::fun_弹出提示("请输入兑换码");
    return;
  }
  auto& runtime = engine::Runtime::current();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < k兑换码.size(); ++i) {
    const std::string code = runtime.settings().getString(k兑换码[i].setting);
    if (!code.empty() && fun_相同(text, code)) found = i;
  }
  if (!found) {
    ui::弹出提示::fun_弹出提示("请输入正确的兑换码");
    return;
  }
  const 兑换码& entry = k兑换码[*found];
  const std::string marker = fun_标记(*found, text);
  engine::PreferenceStore* preferences = runtime.preferences();
  if (preferences && preferences->hasKey(marker)) {
    ui::弹出提示::fun_弹出提示("您已经兑换过了");
    return;
  }
  // Granted only on confirm: a cancelled box leaves the code to be entered again.
  ui::InformationBox::Show(entry.确认文本, [entry, marker] {
    auto& currency = 货币::GetInstance();
    if (entry.能量 > 0) currency.fun_增减货币(货币类型::能量, entry.能量);
    currency.fun_增减货币(货币类型::灵石, entry.灵石);
    // The store writes each preference to disk at once.
    if (auto* store = engine::Runtime::current().preferences()) store->setInt(marker, entry.标记值);
  });
}

}  // namespace progression
