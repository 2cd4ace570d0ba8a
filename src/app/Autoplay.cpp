#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include <fmt/format.h>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/HeadlessSimulation.h"
#include "app/ProgressChart.h"

namespace app {

int runAutoplay(GameSession& session, double seconds,
                const std::optional<std::filesystem::path>& plot) {
  AutoPlayer player(session);
  std::vector<AutoPlayer::Sample> samples;
  std::cout << "minute,level,realm,combat_power,stones,energy,pills,breakthroughs_tried,"
               "breakthroughs_won\n";
  const auto print = [&](const AutoPlayer::Sample& sample) {
    std::cout << fmt::format("{:.0f},{},{},{},{:.0f},{:.0f},{},{:.0f},{:.0f}\n", sample.minutes,
                             sample.level, sample.realm, sample.combatPower, sample.stones,
                             sample.energy, sample.pills, sample.breakthroughsTried,
                             sample.breakthroughsWon);
    samples.push_back(sample);
  };
  print(player.sample());
  // The game runs fast-forward between looks, its records written now and then, as in a
  // plain simulation; the player looks once a second.
  int looks = 0;
  GameSession::Look look;
  look.every = 1;
  look.act = [&] {
    player.act();
    if (++looks % 60 == 0) print(player.sample());
  };
  session.simulate(std::floor(seconds), GameSession::Stepping::FastForward, look);
  session.quit();
  // What held the player back, on stderr beside the chart's CSV: the rules' slow parts.
  for (const auto& [reason, looks] : player.stalls())
    std::cerr << fmt::format("stalled: {} ({} looks)\n", reason, looks);
  if (plot) {
    std::ofstream out(*plot, std::ios::binary | std::ios::trunc);
    out << ProgressChart::svg(samples);
    if (!out) {
      std::cerr << "xiantu: cannot write the chart " << plot->string() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app
