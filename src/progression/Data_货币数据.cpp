/*
 * Both methods only forward to the shared 货币 instance, whichever record they are called on.
 */
#include "progression/Data_货币数据.h"

#include "progression/货币.h"

namespace progression {

void Date_货币数据::LoadData() {
  货币::GetInstance().loadRecord();
}

void Date_货币数据::SaveData() const {
  货币::GetInstance().markChanged();
}

}  // namespace progression
