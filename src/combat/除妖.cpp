#include "combat/除妖.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "combat/窗口_除妖奖励.h"
#include "combat/装备.h"
#include "framework/EnumNames.h"
#include "framework/SavedSystemStorage.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Tweener.h"
#include "platform/ui/List.h"
#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "progression/境界.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "ui/UIManager.h"
#include "ui/bindings/Label_text.h"
#include "ui/bindings/ui_ChuYao.h"
#include "ui/bindings/ui_Game.h"
#include "ui/日志.h"
#include "ui/浮动提示.h"

namespace combat {

namespace {

using progression::任务类型;
using progression::货币类型;

// How long a new demon takes to fade in after the last one died.
constexpr double k妖兽淡入时间 = 0.2;

}  // namespace

void 除妖::onStart() {
  // Closing the settings window picks the slaying cycle up again.
  progression::游戏事件::GetInstance().设置窗口关闭.subscribe(lifetime(),
                                                              [this] { fun_自动除妖(); });
  fun_加载妖兽图片();
  fun_绑定面板();
  if (!_uiChuYao) return;
  _uiChuYao->f_btn_除妖->onClick.set([this] { fun_炼器(); });
  _uiChuYao->f_bar_渡劫进度->setMax(_Data.除妖时间);
  _uiChuYao->f_bar_渡劫进度->setValue(0);
  // With 是否在除妖 set in the loaded record this starts nothing, yet the two refreshes below still
  // show a demon and its realm.
  fun_除妖();
  fun_刷新妖兽图片();
  fun_刷新妖兽境界();
}

void 除妖::fun_绑定面板() {
  auto* panel = gameui::UIManager::Instance().GetPanel<Main::ui_Game>();
  if (!panel) {
    engine::log().error("除妖: the main panel is missing; the slaying panel stays idle");
    return;
  }
  _uiChuYao = panel->f_ui_除妖;
  _显示的境界等级.reset();  // a new panel shows no realm yet
}

void 除妖::fun_加载妖兽图片() {
  // Cleared first, so that a second load does not list each picture twice.
  _imagePathList.clear();
  const std::string folder = k妖兽图片目录;
  for (const std::string& name : runtime().resources().list(folder))
    _imagePathList.push_back(folder + "/" + name);
  if (_imagePathList.empty()) {
    engine::log().error("除妖: no demon pictures under {}/{}; the demon stays blank",
                        runtime().resources().root().string(), folder);
  }
}

// ---- The fight cycle ----

void 除妖::fun_自动除妖() {
  // Setting the flag does not stop a running fight: that one still ends and pays, then the chain
  // rests here until a later call finds the flag cleared.
  if (_Data.是否在除妖) return;
  fun_除妖();
}

void 除妖::fun_除妖() {
  if (_Data.是否在除妖 || !_uiChuYao) return;
  // A demon in its death is slain already: the death ends, pays once and starts the next fight.
  if (_uiChuYao->f_死亡->playing()) return;
  // Back to rest first: "攻击" shakes relative to where the demon stands when it starts.
  if (_uiChuYao->f_攻击->playing()) _uiChuYao->f_攻击->stop(true, false);
  _uiChuYao->f_特效_攻击->setVisible(true);
  _uiChuYao->f_特效_攻击->setFrame(0);
  _uiChuYao->f_特效_攻击->setPlaying(true);
  _uiChuYao->f_攻击->play({}, -1);

  const double duration = std::max(0, _Data.除妖时间);
  const engine::LifetimeToken alive = lifetime();
  _uiChuYao->f_bar_渡劫进度->tweenValue(_Data.除妖时间, duration, [this, alive] {
    if (!alive.expired()) fun_攻击结束();
  });
}

void 除妖::fun_攻击结束() {
  _uiChuYao->f_攻击->stop(true, false);
  _uiChuYao->f_特效_攻击->setVisible(false);
  const engine::LifetimeToken alive = lifetime();
  _uiChuYao->f_死亡->play([this, alive] {
    if (!alive.expired()) fun_死亡结束();
  });
}

void 除妖::fun_死亡结束() {
  _uiChuYao->f_bar_渡劫进度->setValue(0);
  fun_刷新妖兽图片();
  fun_刷新妖兽境界();
  progression::玩家::GetInstance().fun_增加经验值(_Data.除妖经验值增加);
  progression::游戏事件::fun_报告任务进度(progression::任务类型::除妖次数);
  gameui::日志::GetInstance().fun_添加日志("除妖成功！！！");
  progression::统计::GetInstance().fun_记录(progression::统计类型::除妖胜利);
  progression::货币::GetInstance().fun_增减货币(货币类型::能量, 1);
  fun_自动除妖();
}

void 除妖::fun_刷新妖兽图片() {
  if (!_uiChuYao) return;
  fun_恢复妖兽外观();
  if (_imagePathList.empty()) return;  // reported when the list was built
  // The upper bound is excluded: three pictures give an index of 0 to 2. The same picture may come
  // up twice running.
  const int index = runtime().random().Range(0, static_cast<int>(_imagePathList.size()));
  _uiChuYao->f_敌人icon->setUrl(_imagePathList[static_cast<std::size_t>(index)]);
  fun_淡入妖兽();
}

void 除妖::fun_恢复妖兽外观() {
  // The fade ends first; still running, it would overwrite the alpha set below.
  _妖兽淡入.dispose();
  _uiChuYao->f_敌人icon->setScale(1, 1);
  _uiChuYao->f_敌人icon->setAlpha(1);
}

void 除妖::fun_淡入妖兽() {
  ui::Root* root = ui::Root::currentOrNull();
  // Tested before the alpha drops to 0, so without a root the demon simply appears at once instead
  // of staying invisible.
  if (!root) return;
  ui::Loader* demon = _uiChuYao->f_敌人icon;
  demon->setAlpha(0);
  _妖兽淡入 = root->tweens().start(
      0, 1, k妖兽淡入时间, [demon](double alpha) { demon->setAlpha(static_cast<float>(alpha)); },
      {}, engine::Tweener::quadOut, demon->weak_from_this());
}

void 除妖::fun_刷新妖兽境界() {
  if (!_uiChuYao) return;
  const int level = progression::玩家::GetInstance().玩家数据().等级.Value();
  if (_显示的境界等级 == level) return;
  _显示的境界等级 = level;
  _uiChuYao->f_text_敌人境界->setText("妖兽境界：" + progression::fun_获取对应等级文本(level));
}

// ---- Forging and the auto-sell rule ----

void 除妖::fun_炼器() {
  auto& currency = progression::货币::GetInstance();
  if (currency.货币数据().能量数量.Value() < k炼器消耗能量) {
    fun_领取任务奖励日志("炼器值不足");
    return;
  }
  currency.fun_增减货币(货币类型::能量, -k炼器消耗能量);
  progression::统计::GetInstance().fun_记录(progression::统计类型::炼器);
  const auto [新装备, 旧装备] = fun_获取除妖奖励();
  if (fun_自动出售穿戴(新装备, 旧装备 ? &*旧装备 : nullptr)) return;
  auto* window = gameui::UIManager::Instance().ShowWindow<窗口_除妖奖励>(false);
  window->fun_初始化(新装备, 旧装备);
}

除妖::除妖奖励 除妖::fun_获取除妖奖励() {
  auto& player = progression::玩家::GetInstance();
  const int level = player.玩家数据().等级.Value();
  // ⌊L/2⌋ to L − 1; the engine's draw gives the minimum when that range is empty, so
  // level 1 draws 0, which the forge raises to 1.
  const int 装备等级 = runtime().random().Range(level / 2, level);
  progression::Data_装备数据 新装备 = 装备::GetInstance().fun_随机获取一把装备(装备等级);
  std::optional<progression::Data_装备数据> 旧装备;
  if (const progression::Data_装备数据* worn = player.fun_获取装备(新装备.类型)) 旧装备 = *worn;
  return {std::move(新装备), std::move(旧装备)};
}

bool 除妖::fun_自动出售穿戴(const progression::Data_装备数据& 新装备,
                            const progression::Data_装备数据* 旧装备) {
  const std::string quality = framework::enumName(新装备.品质);
  const bool ticked = std::any_of(
      _Data.自动出售类型列表.begin(), _Data.自动出售类型列表.end(), [&](const auto& entry) {
        return entry.second && framework::enumName(entry.first) == quality;
      });
  if (!ticked) return false;
  if (!_Data.战力高于当前装备不出售) {
    fun_出售(&新装备);
    return true;
  }
  if (!旧装备) {
    fun_装备(新装备);
    return true;
  }
  const 装备& forge = 装备::GetInstance();
  // A tie keeps the piece for the player to decide.
  if (forge.fun_计算战力(新装备.属性) >= forge.fun_计算战力(旧装备->属性)) return false;
  fun_出售(&新装备);
  return true;
}

void 除妖::fun_出售(const progression::Data_装备数据* 出售的装备) {
  if (!出售的装备) {
    engine::log().info("装备为空");
    return;
  }
  fun_卖出(*出售的装备);
  fun_领取任务奖励日志("装备自动出售，获得灵石 " + std::to_string(出售的装备->出售价格));
}

void 除妖::fun_卖出(const progression::Data_装备数据& 装备) {
  progression::货币::GetInstance().fun_增减货币(货币类型::灵石, 装备.出售价格);
  progression::游戏事件::fun_报告任务进度(progression::任务类型::除妖出售装备);
  progression::统计::GetInstance().fun_记录(progression::统计类型::出售装备);
}

void 除妖::fun_出售奖励(const progression::Data_装备数据& 装备, bool 已换装) {
  fun_卖出(装备);
  if (已换装) progression::游戏事件::fun_报告任务进度(progression::任务类型::除妖穿戴装备);
}

void 除妖::fun_穿戴奖励(const progression::Data_装备数据& 装备, bool 换下旧装备) {
  progression::玩家::GetInstance().fun_增加装备(装备);
  if (!换下旧装备) progression::游戏事件::fun_报告任务进度(progression::任务类型::除妖穿戴装备);
}

std::optional<progression::Data_装备数据> 除妖::fun_装备(
    const progression::Data_装备数据& 需要装备的装备) {
  auto& player = progression::玩家::GetInstance();
  std::optional<progression::Data_装备数据> old;
  if (const progression::Data_装备数据* worn = player.fun_获取装备(需要装备的装备.类型))
    old = *worn;
  if (old) fun_出售(&*old);
  player.fun_增加装备(需要装备的装备);
  progression::游戏事件::fun_报告任务进度(progression::任务类型::除妖穿戴装备);
  return old;
}

// ---- Floating lines ----

void 除妖::fun_领取任务奖励日志(const std::string& log) {
  gameui::浮动提示::fun_添加(log);
}

// ---- The record ----

void 除妖::restoreRecord(Data_除妖数据 record, bool /*stored*/) {
  _Data = std::move(record);
  // First run, or a record saved without some quality: every quality has its entry.
  for (const 自动出售类型 quality : framework::enumValues<自动出售类型>())
    _Data.自动出售类型列表.try_emplace(quality, false);
}

void 除妖::fun_设置自动出售(自动出售类型 品质, bool 出售) {
  _Data.自动出售类型列表[品质] = 出售;
  markChanged();
}

void 除妖::fun_设置战力高于当前装备不出售(bool 不出售) {
  _Data.战力高于当前装备不出售 = 不出售;
  markChanged();
}

}  // namespace combat

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<combat::除妖, combat::除妖::SavedRecord,
                                      combat::除妖::kRecordKey>;
