#include "progression/玩家.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>

#include "framework/SavedSystemStorage.h"
#include "framework/StringExtensions.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Color.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Image.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Transition.h"
#include "progression/功能开启表Codec.h"
#include "progression/境界.h"
#include "progression/游戏事件.h"
#include "progression/物品仓库.h"
#include "progression/统计.h"
#include "ui/InformationBox.h"
#include "ui/UIManager.h"
#include "ui/bindings/Button_text_PuTong.h"
#include "ui/bindings/WuQiitem.h"
#include "ui/bindings/ZhuangBeiLan.h"
#include "ui/bindings/bar_JingYan.h"
#include "ui/bindings/ui_DiBu.h"
#include "ui/bindings/ui_Game.h"
#include "ui/bindings/ui_WanJia.h"
#include "ui/日志.h"
#include "ui/浮动提示.h"

namespace progression {

namespace {

constexpr const char* k修炼值已满 = "修炼值已满，可突破至下一个境界";
constexpr const char* k战力除数设置 = "player.战力除数";
constexpr int k最高经验等级 = 99;  // the requirement stops growing here

// Sums can pass 32 bits at very high levels or with many strong pieces; shown values saturate.
int fun_饱和(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t fun_求和(const 属性字典& 属性) {
  std::int64_t sum = 0;
  for (const auto& [type, value] : 属性)
    sum += value;
  return sum;
}

void fun_叠加(属性字典& into, const 属性字典& from) {
  for (const auto& [type, value] : from)
    into[type] = fun_饱和(std::int64_t{into[type]} + value);
}

}  // namespace

void 玩家::onStart() {
  Main::ui_Game* panel = gameui::UIManager::Instance().GetPanel<Main::ui_Game>();
  _uiWanJia = panel ? panel->f_ui_玩家 : nullptr;
  if (!_uiWanJia) {
    engine::log().warn("玩家: no main panel; the player area is not drawn");
    return;
  }
  fun_ui初始化();
}

// ---- progression ----

void 玩家::fun_增加经验值(int exp) {
  Data_玩家数据& data = _玩家数据;
  if (data.是否需要突破.Value()) {
    gameui::浮动提示::fun_添加(k修炼值已满);
    return;
  }
  const std::int64_t gathered = std::int64_t{data.经验值.Value()} + exp;
  const bool full = gathered >= data.下一等级经验值.Value();
  // Set once, already capped, so the bar never shows more than the requirement.
  data.经验值 = full ? data.下一等级经验值.Value() : fun_饱和(gathered);
  if (full) {
    data.是否需要突破 = true;
    fun_显示突破红点(true);
    gameui::浮动提示::fun_添加(k修炼值已满);
  }
  markChanged();
  gameui::日志::GetInstance().fun_添加日志(fmt::format("经验值增加{0}", exp));
}

void 玩家::fun_升级() {
  Data_玩家数据& data = _玩家数据;
  // Experience stops at the requirement, so the surplus is normally 0.
  const int surplus = std::max(0, data.经验值.Value() - data.下一等级经验值.Value());
  const int level = fun_饱和(std::int64_t{data.等级.Value()} + 1);
  // The requirement first: the level's redraw reads it for the experience bar.
  data.下一等级经验值 = fun_获取下一等级经验值(level);
  data.经验值 = 0;
  data.等级 = level;
  统计::GetInstance().fun_记录最高(统计类型::最高等级, level);
  data.当前等级突破几率 = data.实际突破几率 = fun_获取突破几率(level);
  fun_升级属性增加(level);
  data.是否需要突破 = false;
  fun_增加经验值(surplus);
  gameui::日志::GetInstance().fun_添加日志("升级");
  游戏事件::GetInstance().升级.raise(level);
  fun_显示突破红点(false);
  // The new attributes change the combat power and the attribute list.
  fun_战力ui更新(true);
  markChanged();
}

bool 玩家::fun_是否已到尽头() const {
  return _玩家数据.等级.Value() >= k最高境界等级;
}

void 玩家::fun_突破失败() {
  Data_玩家数据& data = _玩家数据;
  // A fifth is lost, computed in single precision as the game always has (97120 -> 77696).
  const int lost = static_cast<int>(static_cast<float>(data.经验值.Value()) * 0.2F);
  data.经验值 = data.经验值.Value() - lost;
  data.是否需要突破 = false;
  data.当前等级突破几率 = data.实际突破几率;  // pill bonuses are lost
  markChanged();
}

bool 玩家::fun_突破(int roll) {
  auto& statistics = 统计::GetInstance();
  statistics.fun_记录(统计类型::尝试突破);
  if (!fun_突破成功(roll)) {
    fun_突破失败();
    return false;
  }
  statistics.fun_记录(统计类型::突破成功);
  fun_升级();
  return true;
}

玩家::吞服结果 玩家::fun_吞服丹药() {
  if (fun_是否已到尽头()) return 吞服结果::已到尽头;  // no chance left to raise
  if (!_玩家数据.是否需要突破.Value()) return 吞服结果::不需要突破;
  物品仓库* cave = 物品仓库::fun_当前();
  const std::optional<物品仓库::丹药> pill =
      cave ? cave->fun_吞服丹药(_玩家数据.等级.Value()) : std::nullopt;
  if (!pill) return 吞服结果::无丹药可吞;
  if (cave->fun_获取数量(pill->名称) < 1) return 吞服结果::没有丹药;
  if (_玩家数据.当前等级突破几率 >= k最高突破几率) {
    if (_玩家数据.当前等级突破几率 != k最高突破几率) {
      _玩家数据.当前等级突破几率 = k最高突破几率;
      markChanged();
    }
    return 吞服结果::几率已满;  // the pill is kept
  }
  _玩家数据.当前等级突破几率 += 1;
  cave->fun_增减物品(pill->名称, -1);
  markChanged();  // with the pill, in the same commit
  return 吞服结果::完成;
}

int 玩家::fun_获取下一等级经验值(int level) {
  const int L = std::clamp(level, 1, k最高经验等级);
  return (10 * L - 10) * L + 100;
}

int 玩家::fun_获取突破几率(int level) {
  return fun_饱和(std::max<std::int64_t>(80 - 5 * std::int64_t{level}, 5));
}

void 玩家::fun_升级属性增加(int level) {
  const std::int64_t S = std::int64_t{level} * level;
  属性字典& 属性 = _玩家数据.玩家属性;
  属性[属性类型::生命值] = fun_饱和(10 * S + 100);
  属性[属性类型::攻击力] = fun_饱和(6 * S + 10);
  属性[属性类型::防御力] = fun_饱和(4 * S + 5);
  属性[属性类型::敏捷力] = fun_饱和(2 * S + 1);
}

int 玩家::fun_获取开启等级(功能类型 功能) {
  switch (功能) {
    case 功能类型::洞府:
      return 2;
    case 功能类型::副本:
      return 5;
    case 功能类型::精怪:
      return 10;
    case 功能类型::灵药园:
      return 5;
    case 功能类型::商城:
      return 2;
    case 功能类型::挂机:
      return 3;
    case 功能类型::抽奖:
      return 8;
    case 功能类型::炼丹:
      return 4;
    case 功能类型::自动除妖:
      return 3;
  }
  assert(false && "every feature has an unlock level");
  return 1;
}

// ---- equipment ----

void 玩家::fun_增加装备(const Data_装备数据& 装备) {
  // A copy: the caller may hand in the piece worn in that very slot.
  const Data_装备数据 新装备 = 装备;
  if (const Data_装备数据* worn = fun_获取装备(新装备.类型)) fun_移除装备(*worn);
  _玩家数据.装备栏[新装备.类型] = 新装备;
  统计::GetInstance().fun_记录(统计类型::穿戴装备);
  fun_战力ui更新(true);
  fun_装备栏UI更新(新装备);
  markChanged();
}

void 玩家::fun_移除装备(const Data_装备数据& 装备) {
  const 装备类型 类型 = 装备.类型;  // 装备 may be the slot's own piece
  if (_玩家数据.装备栏.erase(类型) == 0) return;
  fun_装备栏UI清空(类型);
  fun_战力ui更新(true);
  markChanged();
}

const Data_装备数据* 玩家::fun_获取装备(装备类型 类型) const {
  const auto found = _玩家数据.装备栏.find(类型);
  return found == _玩家数据.装备栏.end() ? nullptr : &found->second;
}

// ---- attributes and combat power ----

属性字典 玩家::fun_获取最终属性() const {
  属性字典 最终属性 = _玩家数据.玩家属性;
  fun_叠加(最终属性, _玩家数据.宠物属性);
  fun_叠加(最终属性, _玩家数据.套装属性);
  for (const auto& [slot, piece] : _玩家数据.装备栏)
    fun_叠加(最终属性, piece.属性);
  return 最终属性;
}

int 玩家::fun_战力计算() const {
  const std::int64_t total = std::int64_t{fun_获取装备战力()} + fun_获取基础战力() +
                             fun_获取宠物战力() + fun_获取套装战力();
  return fun_饱和(total);
}

int 玩家::fun_获取装备战力() const {
  std::int64_t sum = 0;
  for (const auto& [slot, piece] : _玩家数据.装备栏)
    sum += fun_求和(piece.属性);
  return fun_除以战力除数(sum);  // one division for all pieces together
}

int 玩家::fun_获取基础战力() const {
  return fun_除以战力除数(fun_求和(_玩家数据.玩家属性));
}
int 玩家::fun_获取宠物战力() const {
  return fun_除以战力除数(fun_求和(_玩家数据.宠物属性));
}
int 玩家::fun_获取套装战力() const {
  return fun_除以战力除数(fun_求和(_玩家数据.套装属性));
}

int 玩家::fun_除以战力除数(long long 总和) const {
  assert(_战力除数 > 0 && "the divisor is read from the setting, which refuses 0");
  return fun_饱和(总和 / _战力除数);
}

int 玩家::fun_读取战力除数设置() {
  const engine::Runtime* runtime = engine::Runtime::currentOrNull();
  if (!runtime) return k默认战力除数;
  const int divisor = runtime->settings().getInt(k战力除数设置, k默认战力除数);
  if (divisor >= 1) return divisor;
  engine::log().error("settings: {} is {}; combat power needs a divisor of at least 1, keeping {}",
                      k战力除数设置, divisor, k默认战力除数);
  return k默认战力除数;
}

// ---- persistence ----

void 玩家::repairRecord(Data_玩家数据& stored) const {
  if (stored.等级.Value() < 1) {
    engine::log().warn("玩家数据: field 等级 holds {}; the player starts again at level 1",
                       stored.等级.Value());
    stored.等级 = 1;
  }
  for (auto& [slot, piece] : stored.装备栏) {
    // A piece is drawn in the slot of its own type, so the two must agree.
    if (piece.类型 == slot) continue;
    engine::log().warn("玩家数据: 装备栏[{}] holds a piece of type {}; it counts as {}",
                       framework::enumName(slot), framework::enumName(piece.类型),
                       framework::enumName(slot));
    piece.类型 = slot;
  }
}

void 玩家::restoreRecord(Data_玩家数据 record, bool stored) {
  _玩家数据 = std::move(record);
  if (!stored) _玩家数据.功能开启.clear();  // a new game's table is built below, every entry locked
  fun_修正功能开启(_玩家数据.功能开启);
}

engine::Subscription 玩家::fun_关注等级(std::function<void(int)> observer,
                                        engine::LifetimeToken owner) {
  return _玩家数据.等级.Subscribe(std::move(observer), std::move(owner));
}

void 玩家::fun_记录点击(功能类型 功能) {
  const auto found = _玩家数据.功能开启.find(功能);
  if (found == _玩家数据.功能开启.end()) return;
  found->second.是否点击 = true;
  markChanged();
}

void 玩家::fun_设置解锁(功能类型 功能, bool 解锁) {
  const auto found = _玩家数据.功能开启.find(功能);
  if (found == _玩家数据.功能开启.end() || found->second.是否解锁 == 解锁) return;
  found->second.是否解锁 = 解锁;
  markChanged();
}

void 玩家::fun_确认红点(功能类型 功能) {
  const auto found = _玩家数据.功能开启.find(功能);
  if (found == _玩家数据.功能开启.end() || found->second.第一次是否显示红点) return;
  found->second.第一次是否显示红点 = true;
  markChanged();
}

void 玩家::fun_设置宠物属性(const 属性字典& 属性) {
  _玩家数据.宠物属性 = 属性;
  fun_战力ui更新(false);
  markChanged();
}

void 玩家::fun_设置套装属性(const 属性字典& 属性) {
  _玩家数据.套装属性 = 属性;
  fun_战力ui更新(false);
  markChanged();
}

bool 玩家::fun_是否解锁(功能类型 功能) const {
  const auto found = _玩家数据.功能开启.find(功能);
  return found != _玩家数据.功能开启.end() && found->second.是否解锁;
}

void 玩家::fun_修正功能开启(功能开启表& 功能开启) {
  // Unlock levels belong to the game, not to the save: they are written at every load.
  for (auto& [功能, entry] : 功能开启) {
    if (entry.功能类型 != 功能) {
      engine::log().warn("玩家数据: 功能开启[{}] holds 功能类型 {}; corrected to {}",
                         framework::enumName(功能), framework::enumName(entry.功能类型),
                         framework::enumName(功能));
      entry.功能类型 = 功能;
    }
    entry.开启等级 = fun_获取开启等级(功能);
  }
  // A record saved before a feature existed gains its entry, locked and never tapped.
  for (const 功能类型 功能 : framework::enumValues<功能类型>()) {
    if (功能开启.contains(功能)) continue;
    Data_功能开启 entry;
    entry.功能类型 = 功能;
    entry.开启等级 = fun_获取开启等级(功能);
    功能开启.emplace(功能, entry);
  }
}

// ---- the player area ----

void 玩家::fun_ui初始化() {
  _玩家数据.等级.Subscribe([this](int) { fun_玩家等级UI更新(); }, lifetime());
  _玩家数据.经验值.Subscribe([this](int) { fun_玩家经验值UI更新(); }, lifetime());
  fun_装备栏UI初始化();
  fun_战力ui更新(false);
  // A breakthrough left due at the last run is still due.
  if (_玩家数据.是否需要突破.Value()) fun_显示突破红点(true);
}

void 玩家::fun_玩家等级UI更新() {
  if (!_uiWanJia) return;
  _uiWanJia->f_text_等级->setText(progression::fun_获取对应等级文本(_玩家数据.等级.Value()));
  fun_玩家经验值UI更新();
}

void 玩家::fun_玩家经验值UI更新() {
  if (!_uiWanJia) return;
  Main::bar_JingYan* bar = _uiWanJia->f_bar_进度条;
  bar->setMax(_玩家数据.下一等级经验值.Value());
  bar->setValue(_玩家数据.经验值.Value());
  bar->f_text_等级->setText(fmt::format("Lv:{0}", _玩家数据.等级.Value()));
}

void 玩家::fun_战力ui更新(bool 是否播放动画) {
  if (!_uiWanJia) return;
  if (是否播放动画) {
    // The number changes at the peak of the pulse; a newer change replaces an older one.
    // The panel may outlive this behaviour (a scene torn down under a kept root).
    _uiWanJia->f_战力改变->play([this, alive = lifetime()] {
      if (engine::ownerAlive(alive)) fun_战力重绘();
    });
  } else {
    fun_战力重绘();
  }
}

void 玩家::fun_战力重绘() {
  if (!_uiWanJia) return;
  _uiWanJia->f_text_战力->setText(fmt::format("战力：{0}", fun_战力计算()));
  fun_属性栏ui更新();
}

void 玩家::fun_属性栏ui更新() {
  if (!_uiWanJia) return;
  ui::List* list = _uiWanJia->f_list_属性列表;
  list->removeChildrenToPool();
  for (const auto& [type, value] : fun_获取最终属性()) {
    ui::Node* row = list->addItemFromPool();
    row->setText(framework::enumName(type) + "：" +
                 framework::StringExtensions::FormatString(std::to_string(value)));
  }
}

void 玩家::fun_装备栏UI初始化() {
  if (!_uiWanJia) return;
  ui::List* list = _uiWanJia->f_装备栏->f_list;
  list->removeChildrenToPool();
  _装备栏.clear();
  for (const 装备类型 类型 : framework::enumValues<装备类型>()) {
    auto* slot = dynamic_cast<Main::WuQiitem*>(list->addItemFromPool());
    assert(slot && "the equipment list's default item is 武器item");
    if (!slot) return;
    _装备栏[类型] = slot;
    fun_装备栏UI清空(类型);
    slot->onClick.set([this, 类型, alive = lifetime()] {
      if (engine::ownerAlive(alive)) fun_点击装备栏(类型);
    });
  }
  for (const auto& [类型, piece] : _玩家数据.装备栏)
    fun_装备栏UI更新(piece);
}

void 玩家::fun_装备栏UI清空(装备类型 类型) {
  const auto found = _装备栏.find(类型);
  if (found == _装备栏.end()) return;
  Main::WuQiitem* slot = found->second;
  slot->f_c1->setSelectedPage("空");
  slot->setIcon("");
  slot->f_text_等级->setText("Lv：1");
  slot->f_text_品质->setText("");
  slot->f_边框->setUrl("");
  slot->f_背景->setFillColor(ui::Color::transparent());
}

void 玩家::fun_装备栏UI更新(const Data_装备数据& 装备) {
  const auto found = _装备栏.find(装备.类型);
  if (found == _装备栏.end()) return;
  Main::WuQiitem* slot = found->second;
  slot->f_c1->setSelectedPage("装备");
  slot->setIcon(装备.图标);
  slot->f_text_等级->setText(fmt::format("Lv:{0}", 装备.等级));
  slot->f_text_品质->setText(framework::enumName(装备.品质));
  slot->f_边框->setUrl("ui://Main/" + framework::enumName(装备.品质));
  slot->f_背景->setFillColor(ui::Color::parse(装备.品质颜色).value_or(ui::Color::transparent()));
}

void 玩家::fun_点击装备栏(装备类型 类型) {
  const Data_装备数据* piece = fun_获取装备(类型);
  if (!piece) return;
  const auto attribute = [piece](属性类型 type) {
    const auto found = piece->属性.find(type);
    return found == piece->属性.end() ? 0 : found->second;
  };
  gameui::InformationBox::Show(fmt::format("装备类型：{0}\n", framework::enumName(piece->类型)) +
                               fmt::format("装备品质：{0}\n", framework::enumName(piece->品质)) +
                               fmt::format("装备等级：{0}\n", piece->等级) +
                               fmt::format("生命值：{0}\n", attribute(属性类型::生命值)) +
                               fmt::format("攻击力：{0}\n", attribute(属性类型::攻击力)) +
                               fmt::format("防御力：{0}\n", attribute(属性类型::防御力)) +
                               fmt::format("敏捷力：{0}", attribute(属性类型::敏捷力)));
}

void 玩家::fun_显示突破红点(bool 显示) {
  Main::ui_Game* panel = gameui::UIManager::Instance().GetPanel<Main::ui_Game>();
  if (panel) panel->f_ui_底部->f_btn_突破->f_image_红点->setVisible(显示);
}

}  // namespace progression

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<progression::玩家, progression::玩家::SavedRecord,
                                      progression::玩家::kRecordKey>;
