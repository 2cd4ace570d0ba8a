#pragma once

#include <string>

#include "framework/RecordFields.h"

// What crash_writer saves and its test checks after killing it.
namespace crash_test {

// Saved and flushed before the writer tells the parent; must survive the kill intact.
struct Data_已存记录 {
  int 轮次 = 0;
  int 序号 = 0;
  std::string 内容;
  XIANTU_RECORD_FIELDS(轮次, 序号, 内容);
};

// Written every frame after that, in the same commit as the pair of batch records.
struct Data_计数记录 {
  int 轮次 = 0;
  int 帧 = 0;
  XIANTU_RECORD_FIELDS(轮次, 帧);
};

inline constexpr int kFlushedRecords = 40;

inline std::string flushedKey(int index) {
  return "已存-" + std::to_string(index);
}
inline std::string flushedContent(int round, int index) {
  return std::string(static_cast<std::size_t>(300 + index * 37),
                     static_cast<char>('a' + (round + index) % 26));
}
inline std::string batchKey(int round, int frame, char half) {
  return "批-" + std::to_string(round) + "-" + std::to_string(frame) + "-" + half;
}
inline std::string batchContent(int frame) {
  // Large enough that one frame's commit spans several database pages.
  return std::string(6000, static_cast<char>('A' + frame % 26));
}

}  // namespace crash_test
