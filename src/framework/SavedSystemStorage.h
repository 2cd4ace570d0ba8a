#pragma once

#include <optional>
#include <string>
#include <utility>

#include "framework/RecordBounds.h"
#include "framework/SaveStore.h"
#include "framework/SavedSystem.h"
#include "platform/engine/DebugLog.h"

// The saving and loading half of SavedSystem, with the JSON form of records it needs.
// Included by a system's own .cpp only, which compiles it once for that system:
//   template class framework::SavedSystem<名, 名::SavedRecord, 名::kRecordKey>;
// The system's users see SavedSystem.h alone and never parse the JSON library.

namespace framework {

template <class T, class Record, RecordKey Key>
void SavedSystem<T, Record, Key>::saveRecord() const {
  changed_ = false;
  SaveStore::save(std::string(kSaveKey), savedRecord());
}

template <class T, class Record, RecordKey Key>
void SavedSystem<T, Record, Key>::loadRecord() {
  std::optional<Record> stored =
      SaveStore::tryLoad<Record>(std::string(kSaveKey), firstRunRecord());
  changed_ = false;
  if (stored) {
    clampNumbers(*stored);
    repairRecord(*stored);
    restoreRecord(std::move(*stored), true);
  } else {
    restoreRecord(firstRunRecord(), false);
  }
}

template <class T, class Record, RecordKey Key>
void SavedSystem<T, Record, Key>::clampNumbers(Record& stored) const {
  std::string path;
  ClampReport report;
  clampStoredNumbers(stored, path, report);
  if (report.changed == 0) return;
  engine::log().warn("{}: {} stored numbers out of range brought back ({}{})", kSaveKey,
                     report.changed, report.first, report.changed > 1 ? ", ..." : "");
}

}  // namespace framework
