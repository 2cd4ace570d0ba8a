#include "shell/MainScene.h"

#include "ads/AdNetworkScript.h"
#include "ads/Vip.h"
#include "ads/广告.h"
#include "combat/ChancePoolVisualizer.h"
#include "combat/套装.h"
#include "combat/宠物.h"
#include "combat/装备.h"
#include "combat/除妖.h"
#include "combat/除魔.h"
#include "items/抽奖.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "platform/engine/Scene.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "shell/Game.h"
#include "timed/任务.h"
#include "timed/历练.h"
#include "timed/挂机.h"
#include "timed/离线奖励.h"
#include "timed/聚灵阵.h"
#include "ui/日志.h"

namespace shell {

void MainScene::build(engine::Scene& scene) {
  // Every system lives on this one object; each registers as its singleton in its Awake.
  auto& systems = scene.CreateGameObject("Systems");
  // Game comes first: its Awake makes the main panel that every other system binds to
  // in its Start. The log comes next so that lines logged while loading are kept.
  systems.AddComponent<Game>();
  systems.AddComponent<gameui::日志>();
  systems.AddComponent<progression::货币>();
  systems.AddComponent<progression::玩家>();
  systems.AddComponent<combat::装备>();
  systems.AddComponent<combat::除妖>();
  systems.AddComponent<items::洞府>();
  systems.AddComponent<timed::任务>();
  systems.AddComponent<timed::聚灵阵>();
  systems.AddComponent<items::炼丹>();
  systems.AddComponent<ads::广告>();
  systems.AddComponent<timed::离线奖励>();
  systems.AddComponent<ads::AdNetworkScript>();
  systems.AddComponent<ads::Vip>();
  systems.AddComponent<items::抽奖>();
  systems.AddComponent<timed::挂机>();
  systems.AddComponent<timed::历练>();
  systems.AddComponent<combat::除魔>();
  systems.AddComponent<combat::宠物>();
  systems.AddComponent<combat::套装>();
  systems.AddComponent<progression::统计>();
  // Draws the equipment-quality pool when the debug setting asks for it; idle otherwise.
  scene.CreateGameObject("Debug").AddComponent<combat::ChancePoolVisualizer>();
}

}  // namespace shell
