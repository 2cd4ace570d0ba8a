#include "shell/SavedRecords.h"

#include <algorithm>
#include <string_view>

#include "ads/Vip.h"
#include "ads/广告.h"
#include "combat/套装.h"
#include "combat/宠物.h"
#include "combat/除妖.h"
#include "combat/除魔.h"
#include "framework/SaveStore.h"
#include "items/洞府.h"
#include "items/炼丹.h"
#include "progression/功能开启表Codec.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "timed/任务.h"
#include "timed/历练.h"
#include "timed/挂机.h"
#include "timed/离线奖励.h"
#include "timed/聚灵阵.h"

namespace shell {

namespace {

struct Kept {
  std::string_view key;
  std::string (*problem)(const std::string& json);
};

template <class System>
constexpr Kept kept() {
  return {System::kSaveKey, [](const std::string& json) {
            auto decoded = framework::SaveStore::decode<typename System::SavedRecord>(json);
            return decoded ? std::string() : std::move(decoded.error);
          }};
}

constexpr Kept kRecords[] = {
    kept<progression::货币>(), kept<progression::玩家>(), kept<progression::统计>(),
    kept<ads::广告>(),         kept<ads::Vip>(),          kept<items::洞府>(),
    kept<items::炼丹>(),       kept<combat::除妖>(),      kept<combat::除魔>(),
    kept<combat::宠物>(),      kept<combat::套装>(),      kept<timed::任务>(),
    kept<timed::聚灵阵>(),     kept<timed::离线奖励>(),   kept<timed::挂机>(),
    kept<timed::历练>(),
};

}  // namespace

std::vector<std::string> SavedRecords::keys() {
  std::vector<std::string> keys;
  for (const Kept& record : kRecords)
    keys.emplace_back(record.key);
  return keys;
}

std::string SavedRecords::problem(const std::string& key, const std::string& json) {
  const auto found = std::find_if(std::begin(kRecords), std::end(kRecords),
                                  [&](const Kept& record) { return record.key == key; });
  if (found == std::end(kRecords)) return "the game keeps no record of that name";
  return found->problem(json);
}

}  // namespace shell
