#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include <fmt/format.h>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/ProgressChart.h"
#include "app/ProgressLost.h"
#include "platform/engine/SafeFile.h"

namespace app {

namespace fs = std::filesystem;

bool chartFileUsable(const fs::path& file, std::string& error) {
  if (const std::string problem = engine::SafeFile::replaceProblem(file); !problem.empty()) {
    error = problem;
    return false;
  }
  // Its folder must take a new file: the chart is written beside it first, then renamed.
  fs::path probe = file;
  probe += ".partial";
  std::error_code failure;
  const bool opens = std::ofstream(probe, std::ios::binary | std::ios::trunc).good();
  fs::remove(probe, failure);
  if (!opens) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    error = fs::is_directory(folder, failure)
                ? "cannot write into " + folder.string()
                : "cannot write " + file.string() + ": there is no folder " + folder.string();
    return false;
  }
  return true;
}

int runAutoplay(GameSession& session, double seconds,
                const std::optional<std::filesystem::path>& plot) {
  AutoPlayer player(session);
  std::vector<AutoPlayer::Sample> samples;
  std::cout << "minute,level,realm,combat_power,stones,energy,pills,breakthroughs_tried,"
               "breakthroughs_won\n";
  const auto print = [&](const AutoPlayer::Sample& sample) {
    // Whole minutes as whole numbers; the last, partial one with its fraction.
    std::cout << fmt::format("{:g},{},{},{},{:.0f},{:.0f},{},{:.0f},{:.0f}\n",
                             std::round(sample.minutes * 1000) / 1000, sample.level, sample.realm,
                             sample.combatPower, sample.stones, sample.energy, sample.pills,
                             sample.breakthroughsTried, sample.breakthroughsWon);
    samples.push_back(sample);
  };
  print(player.sample());
  // The game runs fast-forward between looks, its records written now and then, as in a
  // plain simulation; the player looks once a second.
  const double wholeSeconds = std::floor(seconds);
  int looks = 0;
  GameSession::Look look;
  look.every = 1;
  look.readsScreen = false;  // it plays through the game's calls and windows' data
  look.act = [&] {
    player.act();
    if (++looks % 60 == 0) print(player.sample());
  };
  session.simulate(wholeSeconds, GameSession::Stepping::FastForward, look);
  if (const double rest = seconds - wholeSeconds; rest > 0) {
    session.simulate(rest, GameSession::Stepping::FastForward);
    player.act();
  }
  // The end of the run is always on the chart and in the table, even short of a minute.
  if (seconds > 0 && (looks % 60 != 0 || seconds > wholeSeconds)) print(player.sample());
  const bool saved = session.quit();
  if (!saved) std::cerr << kProgressLost;
  // What held the player back, on stderr beside the chart's CSV: the rules' slow parts.
  for (const auto& [reason, count] : player.stalls())
    std::cerr << fmt::format("stalled: {} ({} looks)\n", reason, count);
  std::string error;
  if (plot && !engine::SafeFile::writeWhole(*plot, ProgressChart::svg(samples), error)) {
    std::cerr << "xiantu: cannot write the chart " << plot->string() << ": " << error << "\n";
    return 1;
  }
  return saved ? 0 : 1;
}

}  // namespace app
