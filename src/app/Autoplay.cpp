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
  for (int second = 1; second <= static_cast<int>(seconds); ++second) {
    session.advance(1);
    player.act();
    if (second % 60 == 0) print(player.sample());
  }
  const bool saved = session.quit();
  if (!saved) std::cerr << kProgressLost;
  if (plot) {
    std::ofstream out(*plot, std::ios::binary | std::ios::trunc);
    out << ProgressChart::svg(samples);
    if (!out) {
      std::cerr << "xiantu: cannot write the chart " << plot->string() << "\n";
      return 1;
    }
  }
  return saved ? 0 : 1;
}

}  // namespace app
