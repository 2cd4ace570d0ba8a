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
  const int wholeSeconds = static_cast<int>(seconds);
  for (int second = 1; second <= wholeSeconds; ++second) {
    session.advance(1);
    player.act();
    if (second % 60 == 0) print(player.sample());
  }
  if (const double rest = seconds - wholeSeconds; rest > 0) {
    session.advance(rest);
    player.act();
  }
  // The end of the run is always on the chart and in the table, even short of a minute.
  if (seconds > 0 && (wholeSeconds % 60 != 0 || seconds > wholeSeconds)) print(player.sample());
  session.quit();
  std::string error;
  if (plot && !engine::SafeFile::writeWhole(*plot, ProgressChart::svg(samples), error)) {
    std::cerr << "xiantu: cannot write the chart " << plot->string() << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
