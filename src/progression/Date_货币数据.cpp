#include "progression/Date_货币数据.h"

#include <optional>

#include "framework/SaveStore.h"
#include "platform/engine/DebugLog.h"

namespace progression {

namespace {
constexpr double k初始能量 = 10;
constexpr double k初始灵石 = 100;

// A balance is never below 0; a stored one that is (a hand-edited save) starts at 0.
double fun_有效余额(double stored, const char* field) {
  if (stored >= 0) return stored;
  engine::log().warn("货币数据: field {} holds {}; a balance starts at 0", field, stored);
  return 0;
}
}  // namespace

void Date_货币数据::LoadData() {
  // An unreadable record is quarantined by the store and counts as absent: first-run balances.
  std::optional<Date_货币数据> stored;
  if (framework::SaveStore::keyExists(Key))
    stored = framework::SaveStore::tryLoad<Date_货币数据>(Key);
  if (!stored) {
    能量数量.SetValue(k初始能量);
    灵石数量.SetValue(k初始灵石);
    return;
  }
  // Only the two cells are taken over; the key stays the one this record saves under.
  能量数量.SetValue(fun_有效余额(stored->能量数量.Value(), "能量数量"));
  灵石数量.SetValue(fun_有效余额(stored->灵石数量.Value(), "灵石数量"));
}

void Date_货币数据::SaveData() const {
  framework::SaveStore::save(Key, *this);
}

}  // namespace progression
