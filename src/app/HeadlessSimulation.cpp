#include "app/HeadlessSimulation.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>

#include "app/GameSession.h"
#include "app/ProgressLost.h"
#include "shell/Scenes.h"

namespace app {

int runHeadlessSimulation(GameSession& session, double seconds) {
  const auto started = std::chrono::steady_clock::now();
  session.simulate(seconds, session.options().frameByFrame ? GameSession::Stepping::FrameByFrame
                                                           : GameSession::Stepping::FastForward);
  const bool saved = session.quit();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  nlohmann::ordered_json summary;
  summary["simulated_seconds"] = seconds;
  summary["frames"] = session.runtime().frameCount();
  summary["game_time"] = session.runtime().time();
  summary["wall_seconds"] = wall;
  summary["seed"] = session.options().seed ? nlohmann::json(*session.options().seed) : nullptr;
  summary["save"] = session.savePath().string();
  summary["game"] = shell::summarize(session.runtime());
  std::cout << summary.dump() << std::endl;
  if (!saved) std::cerr << kProgressLost;
  return saved ? 0 : 1;
}

}  // namespace app
