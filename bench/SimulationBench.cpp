// What an hour of game time costs headless: the fast-forward that jumps over quiet
// frames, and frame by frame for comparison (the same outcome).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSession.h"
#include "app/GameSession.h"

namespace {

void simulateAnHour(benchmark::State& state, app::GameSession::Stepping stepping) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("xiantu-bench-hour-" + std::to_string(getpid()));
  std::uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = bench::openSession(dir, 3);
    state.ResumeTiming();
    frames = session->simulate(3600, stepping);
    session->quit();
  }
  std::filesystem::remove_all(dir);
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_SimulateAnHourFastForward(benchmark::State& state) {
  simulateAnHour(state, app::GameSession::Stepping::FastForward);
}
BENCHMARK(BM_SimulateAnHourFastForward)->Unit(benchmark::kMillisecond);

void BM_SimulateAnHourFrameByFrame(benchmark::State& state) {
  simulateAnHour(state, app::GameSession::Stepping::FrameByFrame);
}
BENCHMARK(BM_SimulateAnHourFrameByFrame)->Unit(benchmark::kMillisecond);

}  // namespace
