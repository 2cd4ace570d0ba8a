#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/RecordBounds.h"
#include "framework/RecordKey.h"
#include "framework/SaveStore.h"
#include "framework/SingletonComponent.h"
#include "platform/engine/DebugLog.h"

namespace framework {

// Base of every system that owns a saved record. It owns the key, loads the record at
// creation before onAwake (the first-run record when there is none or it cannot be read,
// the stored one repaired otherwise) and writes it at focus loss after onFocusChanged.
// Like every singleton's hooks, none of this runs on a duplicate.
//
// An operation that pays, charges, grants, claims or moves something calls markChanged()
// on every system whose record it changed; each marked record is written once at the end
// of the frame, before the commit, so a kill finds either all of an exchange or none of it.
template <class T, class Record, RecordKey Key>
class SavedSystem : public SingletonComponent<T> {
 public:
  using SavedRecord = Record;
  static constexpr std::string_view kSaveKey = Key.view();

  // Written with every other changed record at the end of this frame; marking twice writes once.
  void markChanged() const {
    if (changed_ || !this->isInstance()) return;
    changed_ = true;
    this->runtime().writeRecordBeforeCommit(this->lifetime(), [this] {
      if (changed_) saveRecord();
    });
  }

  // Writes the whole record into the store now; it is committed with the frame or the flush.
  void saveRecord() const {
    changed_ = false;
    SaveStore::save(std::string(kSaveKey), savedRecord());
  }

  // Replaces the system's state by the stored record, or by the first-run one.
  void loadRecord() {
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

 protected:
  // The record as it is stored (most systems hand over a copy of their field).
  virtual Record savedRecord() const = 0;
  // Takes over a loaded or first-run record; `stored` tells which.
  virtual void restoreRecord(Record record, bool stored) = 0;
  // The state of a new game; a first-run record is written at the first change or focus loss.
  virtual Record firstRunRecord() const { return Record{}; }
  // Mends what a damaged or edited save may hold and the game never produces (and logs it).
  virtual void repairRecord(Record& /*stored*/) const {}

 private:
  void clampNumbers(Record& stored) const {
    std::string path;
    ClampReport report;
    clampStoredNumbers(stored, path, report);
    if (report.changed == 0) return;
    engine::log().warn("{}: {} stored numbers out of range brought back ({}{})", kSaveKey,
                       report.changed, report.first, report.changed > 1 ? ", ..." : "");
  }

  void loadAtCreation() final { loadRecord(); }
  void saveAtFocusLoss() final { saveRecord(); }

  mutable bool changed_ = false;  // marking is bookkeeping, not a change of the system
};

}  // namespace framework
