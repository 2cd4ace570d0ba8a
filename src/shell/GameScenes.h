#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace shell {

inline constexpr const char* kMainScene = "Main";
// The window opens on the start scene (sign-in, then the main scene); headless runs,
// the driver and tests start in the main scene directly.
inline constexpr const char* kFirstScene = "Start";

// Registers the game's scenes with the runtime.
void registerScenes(engine::Runtime& runtime);

// What the fast simulation reports about the game state.
nlohmann::ordered_json summarize(engine::Runtime& runtime);

}  // namespace shell
