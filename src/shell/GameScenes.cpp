#include "shell/GameScenes.h"

#include <string_view>

#include "framework/EnumNames.h"
#include "platform/engine/Runtime.h"
#include "progression/境界.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "shell/MainScene.h"
#include "shell/StartScene.h"
#include "timed/任务.h"

namespace shell {

static_assert(std::string_view(kFirstScene) == StartScene::kName,
              "the window opens on the start scene");

void registerScenes(engine::Runtime& runtime) {
  runtime.registerScene(kMainScene, [](engine::Scene& scene) { MainScene::build(scene); });
  runtime.registerScene(StartScene::kName, [](engine::Scene& scene) { StartScene::build(scene); });
}

namespace {

nlohmann::ordered_json summarizePlayer(const progression::玩家& player) {
  const auto& record = player.玩家数据();
  nlohmann::ordered_json out;
  out["level"] = record.等级.Value();
  out["realm"] = progression::fun_获取对应等级文本(record.等级.Value());
  out["experience"] = record.经验值.Value();
  out["experienceToNext"] = record.下一等级经验值.Value();
  out["breakthroughDue"] = record.是否需要突破.Value();
  out["wornPieces"] = record.装备栏.size();
  out["combatPower"] = player.fun_战力计算();
  nlohmann::ordered_json unlocked = nlohmann::ordered_json::array();
  for (const auto& [key, feature] : record.功能开启) {
    if (feature.是否解锁) unlocked.push_back(framework::enumName(key));
  }
  out["unlocked"] = unlocked;
  return out;
}

nlohmann::ordered_json summarizeTask(const timed::任务& tasks) {
  const auto& current = tasks.数据().任务数据;
  nlohmann::ordered_json out;
  out["type"] = framework::enumName(current.任务类型);
  out["progress"] = current.当前数;
  out["target"] = current.目标数;
  out["complete"] = current.是否完成;
  out["claimed"] = tasks.数据().完成总次数;
  return out;
}

}  // namespace

nlohmann::ordered_json summarize(engine::Runtime& runtime) {
  nlohmann::ordered_json game;
  game["scene"] = runtime.hasScene() ? runtime.scene().name() : "";
  game["objects"] = runtime.hasScene() ? runtime.scene().objects().size() : 0;
  // Read where the systems keep their records; a system missing from the scene is left out.
  if (const auto* player = runtime.FindBehaviour<progression::玩家>()) {
    game["player"] = summarizePlayer(*player);
  }
  if (const auto* currency = runtime.FindBehaviour<progression::货币>()) {
    game["energy"] = currency->货币数据().能量数量.Value();
    game["spiritStones"] = currency->货币数据().灵石数量.Value();
  }
  if (const auto* tasks = runtime.FindBehaviour<timed::任务>()) {
    game["task"] = summarizeTask(*tasks);
  }
  return game;
}

}  // namespace shell
