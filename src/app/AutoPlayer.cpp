#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/GameSession.h"
#include "combat/套装.h"
#include "combat/宠物.h"
#include "combat/窗口_套装.h"
#include "combat/窗口_宠物.h"
#include "combat/窗口_除妖奖励.h"
#include "combat/窗口_除魔.h"
#include "combat/装备.h"
#include "combat/除妖.h"
#include "combat/除魔.h"
#include "framework/EnumNames.h"
#include "framework/Price.h"
#include "items/抽奖.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "items/窗口_抽奖.h"
#include "items/窗口_数量选择.h"
#include "items/窗口_炼丹.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/ui/Root.h"
#include "platform/ui/TextInput.h"
#include "progression/境界.h"
#include "progression/玩家.h"
#include "progression/窗口_突破.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "timed/任务.h"
#include "timed/历练.h"
#include "timed/挂机.h"
#include "timed/窗口_历练.h"
#include "timed/窗口_挂机.h"
#include "timed/窗口_聚灵阵.h"
#include "timed/聚灵阵.h"
#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_XinXiKuang.h"
#include "ui/bindings/ui_XinXiKuang.h"

namespace app {

namespace {

using progression::货币类型;

double stones() {
  return progression::货币::GetInstance().货币数据().灵石数量.Value();
}
double energy() {
  return progression::货币::GetInstance().货币数据().能量数量.Value();
}
double now() {
  return engine::Runtime::current().time();
}

// A window the player opens, uses and closes within one look.
template <class Window>
Window* open() {
  return gameui::UIManager::Instance().ShowWindow<Window>(false);
}
template <class Window>
void close() {
  if (auto* window = gameui::UIManager::Instance().GetWindow<Window>();
      window && window->isShowing())
    window->hideImmediately();
}

// The recipe of the player's realm, the pill its breakthroughs use; none before alchemy.
const items::Data_炼丹数据* realmRecipe() {
  const auto& recipes = items::炼丹::GetInstance().数据().炼丹数据;
  if (recipes.empty()) return nullptr;
  const int level = progression::玩家::GetInstance().玩家数据().等级.Value();
  const int realm = std::min<int>((level - 1) / 9, static_cast<int>(recipes.size()) - 1);
  return &recipes[static_cast<std::size_t>(std::max(0, realm))];
}

int realmRecipeIndex() {
  const auto& recipes = items::炼丹::GetInstance().数据().炼丹数据;
  const items::Data_炼丹数据* recipe = realmRecipe();
  return recipe ? static_cast<int>(recipe - recipes.data()) : 0;
}

bool anyWindowOpen() {
  for (ui::Window* window : ui::Root::current().windows()) {
    if (window->isShowing()) return true;
  }
  return false;
}

}  // namespace

bool AutoPlayer::unlocked(progression::功能类型 feature) const {
  return progression::玩家::GetInstance().fun_是否解锁(feature);
}

void AutoPlayer::act() {
  answerMessageBoxes();
  closeFinishedWindows();
  if (handleDrop()) return;
  claimTask();
  unlockFeatures();
  if (now() < breakthroughEnds_ || now() < bossEnds_) return;  // a run is on screen
  breakThrough();
  if (now() >= nextSideVisit_) {
    nextSideVisit_ = now() + kSideActivitySeconds;
    buyPills();
    sellSurplus();
    raisePet();
    buySet();
    upgradeProducers();
    recruitWorkers();
    sendExpeditions();
    runAlchemy();
    challengeBoss();
  }
  drawLottery();
  forge();
}

void AutoPlayer::answerMessageBoxes() {
  // Every box the game shows is read and answered with its cancel button: a confirm would
  // open the shop, and the lottery's prize comes with either answer.
  std::vector<gameui::InformationBoxWindow*> boxes;
  for (ui::Window* window : ui::Root::current().windows()) {
    if (auto* box = dynamic_cast<gameui::InformationBoxWindow*>(window); box && !box->closing())
      boxes.push_back(box);
  }
  for (auto* box : boxes)
    box->content()->f_frame->f_btn_取消->onClick.invoke();
}

void AutoPlayer::closeFinishedWindows() {
  // The wheel, the duel and a video stay on screen until they end; then the player closes
  // them.
  if (!items::抽奖::GetInstance().是否在抽奖()) close<items::窗口_抽奖>();
  std::vector<ui::Node*> videoCloseButtons;
  for (ui::Window* window : ui::Root::current().windows()) {
    if (auto* video = dynamic_cast<adnet::RewardedVideoOverlay*>(window);
        video && video->isShowing() && video->ended() && video->contentPane()) {
      if (ui::Node* button = video->contentPane()->child("关闭"))
        videoCloseButtons.push_back(button);
    }
  }
  for (ui::Node* button : videoCloseButtons)
    ui::Root::current().click(*button);
  auto* duel = gameui::UIManager::Instance().GetWindow<combat::窗口_除魔>();
  if (duel && duel->isShowing() && !duel->fun_战斗中()) close<combat::窗口_除魔>();
}

bool AutoPlayer::handleDrop() {
  auto* drop = gameui::UIManager::Instance().GetWindow<combat::窗口_除妖奖励>();
  if (!drop || !drop->isShowing()) return false;
  const auto& forge = combat::装备::GetInstance();
  const bool stronger = !drop->旧装备 || forge.fun_计算战力(drop->新装备.属性) >
                                             forge.fun_计算战力(drop->旧装备->属性);
  if (stronger) {
    drop->fun_装备();  // offers the piece taken off: sold at the next look
  } else {
    drop->fun_出售();
  }
  return true;
}

void AutoPlayer::forge() {
  // Taps the forge again as soon as the piece is worn or sold: energy is not for keeping.
  for (int tap = 0; tap < kForgesPerLook; ++tap) {
    if (savingForDraw_ || anyWindowOpen() || energy() < combat::除妖::k炼器消耗能量) return;
    combat::除妖::GetInstance().fun_炼器();
    if (!handleDrop()) return;
    closeDrop();
  }
}

void AutoPlayer::closeDrop() {
  close<combat::窗口_除妖奖励>();
}

void AutoPlayer::claimTask() {
  auto& tasks = timed::任务::GetInstance();
  const auto& task = tasks.数据().任务数据;
  if (task.是否完成 && !task.是否领取奖励) tasks.fun_领取任务奖励();
}

void AutoPlayer::unlockFeatures() {
  auto& game = shell::Game::GetInstance();
  for (const auto& [key, feature] : progression::玩家::GetInstance().玩家数据().功能开启) {
    if (!feature.是否解锁 && game.fun_是否能解锁(key)) game.fun_点击解锁(key);
  }
}

void AutoPlayer::breakThrough() {
  auto& player = progression::玩家::GetInstance();
  if (!player.玩家数据().是否需要突破.Value() || anyWindowOpen()) return;
  auto* window = open<progression::窗口_突破>();
  const auto& cave = items::洞府::GetInstance();
  while (window->吞服丹药 &&
         player.玩家数据().当前等级突破几率 < progression::玩家::k最高突破几率 &&
         cave.fun_是否有足够的物品(window->吞服丹药->名称, 1)) {
    window->fun_吞服丹药();
  }
  if (player.玩家数据().当前等级突破几率 < progression::玩家::k最高突破几率)
    stalled("breakthrough tried short of pills");
  window->fun_突破();
  breakthroughEnds_ = now() + progression::窗口_突破::kRunSeconds + 0.5;
}

void AutoPlayer::buyPills() {
  if (!unlocked(progression::功能类型::商城)) return;
  auto& player = progression::玩家::GetInstance();
  const auto* pill = items::洞府::GetInstance().fun_获得吞服丹药(player.玩家数据().等级.Value());
  if (!pill || pill->购买价格 <= 0) return;
  // Enough pills for a sure breakthrough at the next due level, when they are affordable.
  const int wanted = std::max(0, 100 - player.玩家数据().当前等级突破几率);
  const int have = items::洞府::GetInstance().fun_获取数量(pill->名称);
  const int affordable = static_cast<int>((stones() - kReserve) / pill->购买价格);
  const int buy = std::min(wanted - have, affordable);
  if (wanted > have && affordable <= 0) stalled("pills wanted, stones short");
  if (buy <= 0) return;
  tradeInDialog(*pill, true, buy);
}

void AutoPlayer::tradeInDialog(const items::Data_物品数据& item, bool buying, int quantity) {
  auto* dialog = open<items::窗口_数量选择>();
  dialog->fun_刷新数据(item, buying);
  dialog->_Window_ShuLiangXuanZe->f_input_数量->setText(std::to_string(quantity));
  dialog->fun_出售购买();
  close<items::窗口_数量选择>();
}

void AutoPlayer::upgradeProducers() {
  if (!unlocked(progression::功能类型::挂机)) return;
  auto& idle = timed::挂机::GetInstance();
  auto* window = open<timed::窗口_挂机>();
  // The cheapest upgrade first, while it leaves the reserve.
  for (int round = 0; round < 10; ++round) {
    int cheapest = -1;
    framework::Price price = 0;
    for (std::size_t i = 0; i < idle.数据().挂机数据.size(); ++i) {
      const auto& producer = idle.数据().挂机数据[i];
      if (producer.等级 >= timed::挂机::k最高等级) continue;
      const framework::Price cost = timed::挂机::fun_获取升级价格(producer);
      if (cheapest < 0 || cost < price) {
        cheapest = static_cast<int>(i);
        price = cost;
      }
    }
    if (cheapest < 0 || stones() - static_cast<double>(price) < kReserve) break;
    window->fun_升级(cheapest);
  }
  close<timed::窗口_挂机>();
}

void AutoPlayer::recruitWorkers() {
  if (!unlocked(timed::聚灵阵::k功能)) return;
  auto& array = timed::聚灵阵::GetInstance();
  auto* window = open<timed::窗口_聚灵阵>();
  if (stones() - static_cast<double>(array.fun_招募工人需要的灵石()) >= kReserve)
    window->fun_招募工人();
  shareWorkers();
  close<timed::窗口_聚灵阵>();
}

void AutoPlayer::shareWorkers() {
  // Each material's rows get workers in proportion to what a batch of the realm's pill
  // takes of it over what a worker gathers; before alchemy, alike.
  auto& array = timed::聚灵阵::GetInstance();
  auto* window = gameui::UIManager::Instance().GetWindow<timed::窗口_聚灵阵>();
  const auto& rows = array.数据().聚灵阵;
  if (!window || rows.empty()) return;
  const items::Data_炼丹数据* recipe = realmRecipe();
  std::vector<double> weights;
  for (const auto& row : rows) {
    double need = 1;
    if (recipe) {
      const auto found = recipe->dict_材料.find(row.产出名称);
      need = found == recipe->dict_材料.end() ? 0 : found->second;
    }
    weights.push_back(row.产出数量 > 0 ? need / row.产出数量 : 0);
  }
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  if (total <= 0) return;
  int workers = array.fun_获取剩余工人数();
  for (const auto& row : rows)
    workers += row.当前工人数;
  // Whole workers by the largest remainders.
  std::vector<int> wanted(rows.size());
  std::vector<std::pair<double, std::size_t>> remainders;
  int given = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double share = workers * weights[i] / total;
    wanted[i] = static_cast<int>(std::floor(share));
    given += wanted[i];
    remainders.emplace_back(share - wanted[i], i);
  }
  std::sort(remainders.rbegin(), remainders.rend());
  for (std::size_t i = 0; given < workers && i < remainders.size(); ++i, ++given)
    ++wanted[remainders[i].second];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    while (rows[i].当前工人数 > wanted[i])
      window->fun_增减工人(static_cast<int>(i), false);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    while (rows[i].当前工人数 < wanted[i] && array.fun_获取剩余工人数() > 0)
      window->fun_增减工人(static_cast<int>(i), true);
  }
}

void AutoPlayer::sellSurplus() {
  // What the realm's pill will not need in kBatchesKept batches is sold for stones.
  const items::Data_炼丹数据* recipe = realmRecipe();
  if (!recipe || !unlocked(items::炼丹::k功能)) return;
  auto& cave = items::洞府::GetInstance();
  for (const auto& row : timed::聚灵阵::GetInstance().数据().聚灵阵) {
    const auto found = recipe->dict_材料.find(row.产出名称);
    const int kept = found == recipe->dict_材料.end() ? 0 : found->second * kBatchesKept;
    const std::string name = framework::enumName(row.产出名称);
    const int surplus = cave.fun_获取数量(name) - kept;
    const auto* item = cave.fun_查找物品(name);
    if (surplus <= std::max(kept, 1) || !item || item->出售价格 <= 0) continue;
    tradeInDialog(*item, false, surplus);
  }
}

void AutoPlayer::raisePet() {
  // After the pills (bought first at every visit), the stones go to the pet's power.
  auto& pet = combat::宠物::GetInstance();
  const framework::Price price =
      pet.宠物数据().是否解锁 ? pet.fun_获取升级价格() : framework::Price{pet.宠物数据().解锁灵石};
  if (pet.宠物数据().是否解锁 && pet.宠物数据()._等级 >= combat::宠物::k最高等级) return;
  if (stones() - static_cast<double>(price) < kReserve) return;
  open<combat::窗口_宠物>()->fun_升级解锁();
  close<combat::窗口_宠物>();
}

void AutoPlayer::buySet() {
  // The set costs a video; it is watched once, and the ad's own window closes itself.
  if (setAsked_ || combat::套装::GetInstance().套装数据().是否购买 || anyWindowOpen()) return;
  setAsked_ = true;
  open<combat::窗口_套装>()->fun_购买();
  close<combat::窗口_套装>();
}

void AutoPlayer::sendExpeditions() {
  if (!unlocked(progression::功能类型::副本)) return;
  // The window is opened only when a row has something to do, as its red dot says.
  const auto& rows = timed::历练::GetInstance().数据();
  if (std::none_of(rows.begin(), rows.end(),
                   [](const auto& row) { return row.是否完成 || row.任务总时间 == 0; })) {
    return;
  }
  auto* window = open<timed::窗口_历练>();
  for (const auto& row : rows) {
    if (row.是否完成) {
      window->fun_领取奖励(row, false);
    } else if (row.任务总时间 == 0) {
      window->fun_历练开始(row, 1);
    }
  }
  close<timed::窗口_历练>();
}

void AutoPlayer::runAlchemy() {
  if (!unlocked(items::炼丹::k功能)) return;
  auto& furnace = items::炼丹::GetInstance();
  auto* window = open<items::窗口_炼丹>();
  if (!furnace.数据().dict_丹药箱.empty()) window->取丹();
  if (!furnace.数据().是否在炼丹) {
    window->点击需要炼制的丹药(realmRecipeIndex());
    if (furnace.数据().当前炼丹) window->一直炼制();
    if (!furnace.数据().是否在炼丹) stalled("furnace idle, materials short");
  }
  close<items::窗口_炼丹>();
}

void AutoPlayer::drawLottery() {
  if (!unlocked(progression::功能类型::抽奖) || now() < nextDraw_) return;
  const int price = items::抽奖::k价格;
  savingForDraw_ = true;
  if (energy() < price || anyWindowOpen()) return;
  auto* window = open<items::窗口_抽奖>();
  window->点击抽奖();
  savingForDraw_ = false;
  nextDraw_ = now() + kLotterySeconds;
  // The wheel turns for a few seconds and presents the prize in a box, answered next look.
  breakthroughEnds_ = now() + 4;
}

void AutoPlayer::challengeBoss() {
  if (anyWindowOpen() || stones() - combat::除魔::k除魔灵石 < kReserve) return;
  if (!combat::除魔::GetInstance().fun_预计胜利()) {
    stalled("boss not challenged, the duel would be lost");
    return;
  }
  auto* window = open<combat::窗口_除魔>();
  window->btn_挑战();
  bossEnds_ = now() + 30;  // a duel takes a few strikes; its result closes the window
}

AutoPlayer::Sample AutoPlayer::sample() const {
  Sample sample;
  const auto& player = progression::玩家::GetInstance();
  sample.minutes = now() / 60;
  sample.level = player.玩家数据().等级.Value();
  sample.realm = progression::fun_获取对应等级文本(sample.level);
  sample.combatPower = player.fun_战力计算();
  sample.stones = stones();
  sample.energy = energy();
  const auto* pill = items::洞府::GetInstance().fun_获得吞服丹药(sample.level);
  sample.pills = pill ? items::洞府::GetInstance().fun_获取数量(pill->名称) : 0;
  const auto& statistics = progression::统计::GetInstance();
  sample.breakthroughsTried = statistics.fun_获取(progression::统计类型::尝试突破);
  sample.breakthroughsWon = statistics.fun_获取(progression::统计类型::突破成功);
  return sample;
}

}  // namespace app
