#pragma once

namespace engine {
class Scene;
}

namespace shell {

// The main scene's composition: which objects carry which systems.
class MainScene {
 public:
  static void build(engine::Scene& scene);
};

}  // namespace shell
