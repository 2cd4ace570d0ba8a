#include "progression/Date_货币数据.h"

#include "framework/SaveStore.h"

namespace progression {

// Placeholder until the currency system lands.
void Date_货币数据::LoadData() {
  能量数量.SetValue(10);
  灵石数量.SetValue(100);
}

void Date_货币数据::SaveData() const { framework::SaveStore::save(Key, *this); }

}  // namespace progression
