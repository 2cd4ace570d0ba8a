// The end-of-frame save with every record changed: each of the fifteen systems writes its
// record and the store commits them in one transaction. This is the most a frame ever saves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSession.h"
#include "ads/Vip.h"
#include "ads/广告.h"
#include "app/GameSession.h"
#include "combat/套装.h"
#include "combat/宠物.h"
#include "combat/除妖.h"
#include "combat/除魔.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "platform/store/SqliteStore.h"
#include "progression/玩家.h"
#include "progression/货币.h"
#include "timed/任务.h"
#include "timed/历练.h"
#include "timed/挂机.h"
#include "timed/离线奖励.h"
#include "timed/聚灵阵.h"

namespace {

template <class... Systems>
void markEveryRecord() {
  (Systems::GetInstance().markChanged(), ...);
}

void BM_EndOfFrameCommitOfEveryRecord(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("xiantu-commit-bench-" + std::to_string(::getpid()));
  auto session = bench::openSession(folder, 1);
  // A stock of every item, so the inventory record is as long as it gets.
  for (const auto pill : framework::enumValues<items::丹药大全>())
    items::洞府::GetInstance().fun_增减物品(pill, 50);
  for (const auto material : framework::enumValues<progression::材料大全>())
    items::洞府::GetInstance().fun_增减物品(material, 500);
  session->advance(60);
  session->loseFocus();

  for (auto _ : state) {
    markEveryRecord<progression::货币, progression::玩家, combat::除妖, combat::除魔, combat::宠物,
                    combat::套装, items::洞府, items::炼丹, timed::任务, timed::历练, timed::挂机,
                    timed::聚灵阵, timed::离线奖励, ads::广告, ads::Vip>();
    session->runtime().writeChangedRecords();
    session->store().commit();
  }
  session.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EndOfFrameCommitOfEveryRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
