#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace shell {

inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kFirstScene = kMainScene;

// Registers the game's scenes with the runtime.
void registerScenes(engine::Runtime& runtime);

// What the fast simulation reports about the game state.
nlohmann::ordered_json summarize(engine::Runtime& runtime);

}  // namespace shell
