#include "progression/统计.h"

#include <cmath>

#include "framework/SavedSystemStorage.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Runtime.h"

namespace progression {

void 统计::fun_记录(统计类型 类型, double 数量) {
  if (数量 <= 0) return;
  _Data.数值[类型] += 数量;
  markChanged();
}

void 统计::fun_记录最高(统计类型 类型, double 值) {
  double& kept = _Data.数值[类型];
  if (值 <= kept) return;
  kept = 值;
  markChanged();
}

double 统计::fun_获取(统计类型 类型) const {
  const auto found = _Data.数值.find(类型);
  return found == _Data.数值.end() ? 0 : found->second;
}

void 统计::repairRecord(Data_统计存储数据& stored) const {
  for (auto& [类型, 值] : stored.数值) {
    if (std::isfinite(值) && 值 >= 0) continue;
    engine::log().warn("统计数据: {} held {}; counted from 0 again", framework::enumName(类型), 值);
    值 = 0;
  }
}

void 统计::onUpdate() {
  // Counted every frame, written every few seconds: a frame-by-frame write would cost a commit
  // a frame for a number nobody reads that often.
  const double delta = runtime().deltaTime();
  _Data.数值[统计类型::游戏时间] += delta;
  _未存时间 += delta;
  if (_未存时间 >= kTimeSaveSeconds) {
    _未存时间 = 0;
    markChanged();
  }
}

}  // namespace progression

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<progression::统计, progression::统计::SavedRecord,
                                      progression::统计::kRecordKey>;
