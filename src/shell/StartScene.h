#pragma once

namespace engine {
class Scene;
}

namespace shell {

// The start scene: the start screen with login, age verification and the start button.
class StartScene {
 public:
  static constexpr const char* kName = "Start";
  static void build(engine::Scene& scene);
};

}  // namespace shell
