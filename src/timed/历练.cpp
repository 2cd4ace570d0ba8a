#include "timed/历练.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "framework/SavedSystemStorage.h"
#include "framework/StoredRange.h"
#include "platform/engine/DebugLog.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "progression/货币.h"
#include "timed/窗口_历练.h"
#include "ui/UIManager.h"

namespace timed {

void 历练::onStart() {
  fun_创建任务();
  fun_开始历练();
}

// For the place with ID 5, h is 5 / 2 + 1 = 3 and c is 15: it needs 5400 combat power, lasts 50
// seconds and costs 600 for ten runs.
Data_历练数据 历练::fun_创建历练数据(历练任务大全 place) {
  const int b = static_cast<int>(place) + 1;
  const int h = b / 2 + 1;
  const int c = b * h;
  const std::string name(framework::enumName(place));
  return {.ID = b,
          .名称 = name,
          .图标 = name,
          .描述 = "这是一个历练任务",
          .需要战力 = c * h * 120,
          .任务总时间 = 10 * b,
          .历练十次价格 = 40 * c};
}

void 历练::fun_创建任务() {
  for (历练任务大全 place : framework::enumValues<历练任务大全>()) {
    Data_历练数据 definition = fun_创建历练数据(place);
    if (Data_历练存储数据* row = fun_行(definition.ID)) {
      row->历练 = std::move(definition);  // a loaded run keeps going
    } else {
      _Data.push_back({.历练 = std::move(definition)});
    }
  }
}

void 历练::fun_开始历练() {
  runtime().scheduler().interval(
      1.0, [this](std::int64_t) { fun_每秒(); }, lifetime());
}

void 历练::fun_每秒() {
  if (!progression::玩家::GetInstance().fun_是否解锁(progression::功能类型::副本)) return;

  for (Data_历练存储数据& row : _Data) {
    if (row.是否完成 || row.当前时间 >= row.任务总时间) continue;  // waiting, or idle
    row.当前时间 += 1;
    markChanged();
    if (row.当前时间 >= row.任务总时间) {
      row.当前时间 = 0;
      row.是否完成 = true;
      progression::统计::GetInstance().fun_记录(progression::统计类型::完成历练);
      fun_随机获得奖励(row);
    }
  }
  auto* window = gameui::UIManager::Instance().GetWindow<窗口_历练>();
  if (window && window->isShowing()) window->fun_刷新数据();
}

// One draw is scaled, not summed over runs: a single run at ID 3 has f = 4 and yields 8 to 28
// spirit stones.
void 历练::fun_随机获得奖励(Data_历练存储数据& data) {
  const int f = data.历练.ID + 1;
  const int times = data.是否多次 ? k十次 : 1;
  // Drawn in this order: spirit stones, experience, energy.
  data.获得灵石 = fun_随机数(2, 7) * times * f;
  data.获得经验 = fun_随机数(10, 19) * times * f;
  data.获得能量 = fun_随机数(2, 5) * times * f;
}

const Data_历练存储数据* 历练::fun_查找(const std::string& 名称) const {
  for (const Data_历练存储数据& row : _Data) {
    if (row.历练.名称 == 名称) return &row;
  }
  return nullptr;
}

const Data_历练存储数据* 历练::fun_查找(int ID) const {
  for (const Data_历练存储数据& row : _Data) {
    if (row.历练.ID == ID) return &row;
  }
  return nullptr;
}

Data_历练存储数据* 历练::fun_行(int ID) {
  for (Data_历练存储数据& row : _Data) {
    if (row.历练.ID == ID) return &row;
  }
  return nullptr;
}

bool 历练::fun_进行中(const Data_历练存储数据& row) {
  return row.任务总时间 != 0 || row.当前时间 != 0;
}

历练::开始结果 历练::fun_能否开始(const Data_历练存储数据& row) const {
  if (fun_进行中(row)) return 开始结果::未完成;
  if (progression::玩家::GetInstance().fun_战力计算() < row.历练.需要战力)
    return 开始结果::战力不足;
  return 开始结果::开始;
}

历练::开始结果 历练::fun_开始(int ID, int times) {
  Data_历练存储数据* row = fun_行(ID);
  if (!row) return 开始结果::无此历练;
  if (fun_进行中(*row)) return 开始结果::未完成;
  if (times > 1 && !progression::货币::GetInstance().fun_增减货币(progression::货币类型::灵石,
                                                                  -row->历练.历练十次价格)) {
    return 开始结果::灵石不足;
  }
  row->当前时间 = 0;
  row->是否多次 = times > 1;
  row->任务总时间 = times * row->历练.任务总时间;
  markChanged();
  return 开始结果::开始;
}

void 历练::fun_领取(int ID, bool 是否加倍领取) {
  Data_历练存储数据* row = fun_行(ID);
  if (!row) return;
  const int m = 是否加倍领取 ? 2 : 1;
  auto& currency = progression::货币::GetInstance();
  currency.fun_增减货币(progression::货币类型::能量, m * row->获得能量);
  currency.fun_增减货币(progression::货币类型::灵石, m * row->获得灵石);
  progression::玩家::GetInstance().fun_增加经验值(m * row->获得经验);
  row->获得灵石 = 0;
  row->是否完成 = false;
  row->获得经验 = 0;
  row->获得能量 = 0;
  row->任务总时间 = 0;
  row->当前时间 = 0;
  markChanged();
}

void 历练::repairRecord(std::vector<Data_历练存储数据>& stored) const {
  // One row a place, found by its ID (the name is rebuilt from it): a second row of a place
  // would run twice, and a row of no place never shows.
  const int places = static_cast<int>(framework::enumValues<历练任务大全>().size());
  std::vector<Data_历练存储数据> kept;
  for (Data_历练存储数据& row : stored) {
    const int ID = row.历练.ID;
    const bool known = ID >= 1 && ID <= places;
    const bool repeated = std::any_of(kept.begin(), kept.end(),
                                      [ID](const auto& other) { return other.历练.ID == ID; });
    if (!known || repeated) {
      engine::log().warn("{}: row of ID {} ({}) {}; left out", kSaveKey, ID, row.历练.名称,
                         known ? "repeats an earlier one" : "names no place");
      continue;
    }
    const std::string at = fmt::format("[ID {}].", ID);
    framework::keepStoredInRange(
        row.任务总时间, 0, fun_创建历练数据(static_cast<历练任务大全>(ID - 1)).任务总时间 * k十次,
        kSaveKey, at + "任务总时间");
    framework::keepStoredInRange(row.当前时间, 0, row.任务总时间, kSaveKey, at + "当前时间");
    kept.push_back(std::move(row));
  }
  stored = std::move(kept);
}

int 历练::fun_随机数(int min, int max) {
  // Range excludes its upper bound, hence the + 1.
  return runtime().random().Range(min, max + 1);
}

}  // namespace timed

// The record's save and load, compiled once for this system.
template class framework::SavedSystem<timed::历练, timed::历练::SavedRecord,
                                      timed::历练::kRecordKey>;
