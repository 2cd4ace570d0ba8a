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
  systems.AddBehaviour<Game>();
  systems.AddBehaviour<gameui::日志>();
  systems.AddBehaviour<progression::货币>();
  systems.AddBehaviour<progression::玩家>();
  systems.AddBehaviour<combat::装备>();
  systems.AddBehaviour<combat::除妖>();
  systems.AddBehaviour<items::洞府>();
  systems.AddBehaviour<timed::任务>();
  systems.AddBehaviour<timed::聚灵阵>();
  systems.AddBehaviour<items::炼丹>();
  systems.AddBehaviour<ads::广告>();
  systems.AddBehaviour<timed::离线奖励>();
  systems.AddBehaviour<ads::AdNetworkScript>();
  systems.AddBehaviour<ads::Vip>();
  systems.AddBehaviour<items::抽奖>();
  systems.AddBehaviour<timed::挂机>();
  systems.AddBehaviour<timed::历练>();
  systems.AddBehaviour<combat::除魔>();
  systems.AddBehaviour<combat::宠物>();
  systems.AddBehaviour<combat::套装>();
  systems.AddBehaviour<progression::统计>();
  // Draws the equipment-quality pool when the debug setting asks for it; idle otherwise.
  scene.CreateGameObject("Debug").AddBehaviour<combat::ChancePoolVisualizer>();
}

}  // namespace shell
