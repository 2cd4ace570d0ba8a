#include "timed/历练.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "framework/StoredRange.h"
#include "platform/engine/DebugLog.h"
#include "progression/玩家.h"
#include "progression/统计.h"
#include "timed/窗口_历练.h"
#include "ui/UIManager.h"

namespace timed {

void 历练::onStart() {
  fun_创建任务();
  fun_开始历练();
}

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
    if (Data_历练存储数据* row = fun_查找(definition.ID)) {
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

void 历练::fun_随机获得奖励(Data_历练存储数据& data) {
  const int f = data.历练.ID + 1;
  const int times = data.是否多次 ? k十次 : 1;
  // Drawn in this order: spirit stones, experience, energy.
  data.获得灵石 = fun_随机数(2, 7) * times * f;
  data.获得经验 = fun_随机数(10, 19) * times * f;
  data.获得能量 = fun_随机数(2, 5) * times * f;
}

Data_历练存储数据* 历练::fun_查找(const std::string& 名称) {
  for (Data_历练存储数据& row : _Data) {
    if (row.历练.名称 == 名称) return &row;
  }
  return nullptr;
}

Data_历练存储数据* 历练::fun_查找(int ID) {
  for (Data_历练存储数据& row : _Data) {
    if (row.历练.ID == ID) return &row;
  }
  return nullptr;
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
  return runtime().random().Range(min, max + 1);
}

void 历练::fun_存储数据() const {
  markChanged();
}

}  // namespace timed
