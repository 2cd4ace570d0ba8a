#include "shell/Scenes.h"

#include "platform/engine/Runtime.h"
#include "shell/MainScene.h"

namespace shell {

void registerScenes(engine::Runtime& runtime) {
  runtime.registerScene(kMainScene, [](engine::Scene& scene) { MainScene::build(scene); });
}

nlohmann::ordered_json summarize(engine::Runtime& runtime) {
  nlohmann::ordered_json game;
  game["scene"] = runtime.hasScene() ? runtime.scene().name() : "";
  game["objects"] = runtime.hasScene() ? runtime.scene().objects().size() : 0;
  return game;
}

}  // namespace shell
