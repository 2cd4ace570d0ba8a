#include "shell/MainScene.h"

#include "platform/engine/Scene.h"

namespace shell {

void MainScene::build(engine::Scene& scene) {
  // Every system lives on this one object; each registers as its singleton in its Awake.
  scene.CreateGameObject("Systems");
}

}  // namespace shell
