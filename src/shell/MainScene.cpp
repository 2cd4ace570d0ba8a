#include "shell/MainScene.h"

#include "combat/装备.h"
#include "items/洞府.h"
#include "platform/engine/Scene.h"
#include "shell/Game.h"

namespace shell {

void MainScene::build(engine::Scene& scene) {
  // Every system lives on this one object; each registers as its singleton in its Awake.
  auto& systems = scene.CreateGameObject("Systems");
  systems.AddComponent<Game>();
  systems.AddComponent<combat::装备>();
  systems.AddComponent<items::洞府>();
}

}  // namespace shell
