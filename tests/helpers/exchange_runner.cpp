// Child process of the exchange kill test: the real game, headless, on a save folder. It
// prepares one exchange (balances, unlocked features, what the exchange needs), saves and
// flushes that state, says "ready", then runs frames and performs the exchange at frame
// FRAME, runs ten frames more and ends without a flush, unless the parent kills it first.
//
//   exchange_runner DATA_DIR EXCHANGE before|after|FRAME
//
// "before" ends right after "ready": the state the parent expects when the exchange never ran.
// "after" performs it at once and quits as the game does (saving every system): the state a
// kill after the exchange must find too.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "ads/Vip.h"
#include "ads/广告.h"
#include "app/GameSession.h"
#include "combat/宠物.h"
#include "combat/窗口_宠物.h"
#include "combat/窗口_除魔.h"
#include "framework/SaveStore.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "items/窗口_商城.h"
#include "items/窗口_数量选择.h"
#include "platform/ui/TextInput.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "support/PlacedRecord.h"
#include "timed/历练.h"
#include "timed/窗口_历练.h"
#include "ui/UIManager.h"
#include "ui/bindings/Window_ShuLiangXuanZe.h"

namespace {

struct Exchange {
  std::function<void()> prepare;
  std::function<void()> perform;
};

template <class Window>
Window& window() {
  return *gameui::UIManager::Instance().ShowWindow<Window>(false);
}

void tradeInTheQuantityDialog(bool buying) {
  auto& dialog = window<items::窗口_数量选择>();
  dialog.fun_刷新数据(*items::洞府::GetInstance().fun_查找物品("灵草"), buying);
  dialog._Window_ShuLiangXuanZe->f_input_数量->setText("5");
  dialog.fun_出售购买();
}

// A video whose reward the network reports at once: the payout runs in the next frame.
void watchedVideo(const std::function<void()>& request) {
  request();
  ads::广告::GetInstance().fun_播放成功();
}

const std::map<std::string, Exchange>& exchanges() {
  using namespace items;
  static const std::map<std::string, Exchange> table = {
      {"vip_claim",
       {[] {
          testing_support::editRecord(ads::Vip::GetInstance(), [](ads::Data_Vip存储数据& vip) {
            vip.是否开通 = true;
            vip.是否可领取 = true;
          });
        },
        [] { ads::Vip::GetInstance().fun_领取奖励(); }}},
      {"vip_video", {[] {}, [] { watchedVideo([] { ads::Vip::GetInstance().fun_广告购买(); }); }}},
      {"expedition_claim",
       {[] {
          testing_support::editRecord(timed::历练::GetInstance(), [](auto& rows) {
            rows.at(0).是否完成 = true;
            rows.at(0).获得灵石 = 33;
            rows.at(0).获得经验 = 44;
            rows.at(0).获得能量 = 55;
          });
        },
        [] {
          window<timed::窗口_历练>().fun_领取奖励(timed::历练::GetInstance().数据().at(0), false);
        }}},
      {"expedition_tenfold",
       {[] {},
        [] {
          window<timed::窗口_历练>().fun_历练开始(timed::历练::GetInstance().数据().at(0),
                                                  timed::历练::k十次);
        }}},
      {"alchemy_payment",
       {[] {
          for (const 材料大全 material : framework::enumValues<材料大全>())
            洞府::GetInstance().fun_增减物品(material, 100);
          auto& alchemy = 炼丹::GetInstance();
          alchemy.fun_添加炼丹任务(alchemy.数据().炼丹数据.at(0));
          alchemy.fun_开始炼丹();
        },
        [] { 炼丹::GetInstance().fun_炼丹计时(); }}},
      {"alchemy_collect",
       {[] {
          auto& alchemy = 炼丹::GetInstance();
          Data_炼丹存储数据 record = alchemy.数据();
          record.dict_丹药箱[丹药大全::练气丹] = 3;
          framework::SaveStore::save(std::string(炼丹::kSaveKey), record);  // as a save holds it
          alchemy.loadRecord();
        },
        [] { 炼丹::GetInstance().fun_取丹(); }}},
      {"shop_video",
       {[] {},
        [] {
          watchedVideo([] {
            ads::广告::GetInstance().fun_观看广告(ads::广告类型::灵石, [] {
              window<窗口_商城>().fun_特殊商品购买成功(ads::广告类型::灵石);
            });
          });
        }}},
      {"pet_levelup",
       {[] {
          testing_support::editRecord(
              combat::宠物::GetInstance(),
              [](combat::Data_宠物数据& record) { record.是否解锁 = true; });
        },
        [] { window<combat::窗口_宠物>().fun_升级解锁(); }}},
      {"boss_win", {[] {}, [] { window<combat::窗口_除魔>().fun_胜利(); }}},
      {"item_sale",
       {[] { 洞府::GetInstance().fun_增减物品(材料大全::灵草, 20); },
        [] { tradeInTheQuantityDialog(false); }}},
      {"item_purchase", {[] {}, [] { tradeInTheQuantityDialog(true); }}},
  };
  return table;
}

// What every exchange starts from: a player of level 20 with every feature open and money.
void prepareThePlayer() {
  testing_support::editRecord(progression::玩家::GetInstance(),
                              [](progression::Data_玩家数据& record) {
                                record.等级 = 20;
                                for (auto& [name, entry] : record.功能开启)
                                  entry.是否解锁 = true;
                              });
  auto& currency = progression::货币::GetInstance();
  currency.fun_增减货币(progression::货币类型::灵石, 1'000'000);
  currency.fun_增减货币(progression::货币类型::能量, 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || !exchanges().contains(argv[2])) {
    std::fprintf(stderr, "usage: exchange_runner DATA_DIR EXCHANGE before|after|FRAME\n");
    return 2;
  }
  const Exchange& exchange = exchanges().at(argv[2]);
  const std::string mode = argv[3];
  const bool onlyBefore = mode == "before";
  const bool quitAfter = mode == "after";
  const int exchangeFrame = onlyBefore ? -1 : quitAfter ? 0 : std::atoi(argv[3]);

  app::LaunchOptions options;
  options.headless = true;
  options.seed = 7;  // the same rolls in every run: the parent compares whole states
  options.dataDir = argv[1];
  options.settingAssignments = {"timeServer=\"\"", "ads.videoSeconds=600"};
  std::string error;
  auto session = app::GameSession::open(options, &error);
  if (!session) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  session->advance(app::GameSession::kStep);
  prepareThePlayer();
  exchange.prepare();
  session->loseFocus();  // every record saved and flushed: the state before the exchange
  std::printf("ready\n");
  std::fflush(stdout);
  if (onlyBefore) std::_Exit(0);

  // All within the first second of play, before any one-second timer fires.
  for (int frame = 0; frame <= exchangeFrame + 10; ++frame) {
    if (frame == exchangeFrame) exchange.perform();
    session->advance(app::GameSession::kStep);
    usleep(1500);  // wide enough for the parent's kill to land anywhere in the exchange
  }
  if (quitAfter) session->quit();
  std::_Exit(0);  // otherwise like a kill after the exchange: only the frames' commits
}
