#include "shell/Game.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/FPSCounter.h"
#include "items/窗口_商城.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Subscription.h"
#include "platform/ui/Image.h"
#include "platform/ui/Root.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/窗口_设置.h"
#include "ui/UIManager.h"
#include "ui/bindings/ui_Game.h"
#include "ui/弹出提示.h"

namespace shell {

using progression::功能类型;

namespace {

const progression::Data_玩家数据& 玩家数据() {
  return progression::玩家::GetInstance().玩家数据();
}

// The FPS text changes at most this often, so an idle screen is not redrawn every frame.
constexpr double kFpsTextInterval = 1.0;

}  // namespace

void Game::onAwake() {
  // The panel exists before any system's Start, so every system can bind to its part.
  _uiGame = gameui::UIManager::Instance().ShowPanel<Main::ui_Game>("Main");
}

void Game::onStart() {
  _按钮表 = 主面板按钮::fun_主面板按钮表(*_uiGame, [this] { fun_打开加群链接(); });
  for (const 主面板按钮& entry : _按钮表) {
    if (entry.功能) {
      entry.按钮->onClick.set([this, alive = lifetime(), key = *entry.功能, open = entry.打开] {
        if (engine::ownerAlive(alive) && fun_点击解锁(key)) open();
      });
    } else {
      entry.按钮->onClick.set([alive = lifetime(), open = entry.打开] {
        if (engine::ownerAlive(alive)) open();
      });
    }
  }
  // What the systems below tell the main controller.
  auto& events = progression::游戏事件::GetInstance();
  events.功能确认.subscribe(lifetime(),
                            [this](功能类型 key, bool 刷新) { fun_确认红点(key, 刷新); });
  events.升级.subscribe(lifetime(), [this](int) { fun_检测是否全部解锁(); });
  events.打开商城.subscribe(lifetime(), [] { items::窗口_商城::fun_打开灵石页(); });
  progression::玩家::GetInstance().fun_关注等级([this](int) { fun_解锁刷新(); }, lifetime());
  progression::窗口_设置::fun_恢复声音();
  fun_检测是否全部解锁();
  // A feature that is still locked is not redrawn by its test; this greys it from the start.
  fun_解锁刷新();
}

void Game::onUpdate() {
  framework::FPSCounter::UpdateFPS();
  fun_刷新帧率();
}

void Game::fun_刷新帧率() {
  if (!_uiGame || !_uiGame->f_text_fps) return;
  // The meter is smoothed from zero, so its first readings are far too high: the text
  // waits a whole interval before its first change.
  const double now = engine::Runtime::current().time();
  if (now - _帧率刷新时间 < kFpsTextInterval) return;
  _帧率刷新时间 = now;
  const int fps = static_cast<int>(std::lround(framework::FPSCounter::GetFPS()));
  if (fps == _显示帧率) return;
  _显示帧率 = fps;
  _uiGame->f_text_fps->setText("FPS:" + std::to_string(fps));
}

const progression::Data_功能开启* Game::fun_功能记录(功能类型 key) const {
  const auto& table = 玩家数据().功能开启;
  const auto found = table.find(key);
  if (found == table.end()) {
    engine::log().warn("the player's unlock table has no feature {}", framework::enumName(key));
    return nullptr;
  }
  return &found->second;
}

const 主面板按钮* Game::fun_功能按钮(功能类型 key) const {
  for (const 主面板按钮& entry : _按钮表) {
    if (entry.功能 == key) return &entry;
  }
  return nullptr;
}

bool Game::fun_点击解锁(功能类型 key) {
  if (!fun_功能记录(key)) return false;
  progression::玩家::GetInstance().fun_记录点击(key);
  return fun_是否能解锁(key);
}

bool Game::fun_是否能解锁(功能类型 key) {
  const progression::Data_功能开启* record = fun_功能记录(key);
  if (!record) return false;
  // The flags live in the player's record.
  const bool reached = 玩家数据().等级.Value() >= record->开启等级;
  progression::玩家::GetInstance().fun_设置解锁(key, reached);
  if (reached) {
    fun_解锁刷新();
    return true;
  }
  if (record->是否点击) gameui::弹出提示::fun_弹出提示(std::to_string(record->开启等级) + "级解锁");
  return false;
}

void Game::fun_确认红点(功能类型 key, bool 刷新) {
  if (fun_功能记录(key)) progression::玩家::GetInstance().fun_确认红点(key);
  if (刷新) fun_解锁刷新();
}

void Game::fun_解锁刷新() {
  for (const auto& [key, record] : 玩家数据().功能开启) {
    const 主面板按钮* entry = fun_功能按钮(key);
    if (!entry) continue;
    entry->按钮->setGrayed(!record.是否解锁);
    // A locked feature's dot is left as it is; only a newly opened feature shows one.
    if (entry->红点 && record.是否解锁) entry->红点->setVisible(!record.第一次是否显示红点);
  }
}

void Game::fun_检测是否全部解锁() {
  // In the record's order, so the toasts of tapped locked features come in that order too.
  for (const auto& entry : 玩家数据().功能开启)
    fun_是否能解锁(entry.first);
}

void Game::fun_开启声音() {
  ui::Root::current().setSoundEnabled(true);
}

void Game::fun_关闭声音() {
  ui::Root::current().setSoundEnabled(false);
}

void Game::fun_打开加群链接() {
  const std::string link = engine::Runtime::current().settings().getString(kChatGroupSetting);
  if (link.empty()) return;  // no group to join in this build
  engine::Runtime::current().openUrl(link);
}

}  // namespace shell
