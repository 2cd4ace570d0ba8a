#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/RecordKey.h"
#include "framework/SingletonBehaviour.h"

namespace framework {

// Base of every system that owns a saved record. It owns the key, loads the record at
// creation before onAwake (the first-run record when there is none or it cannot be read,
// the stored one repaired otherwise) and writes it at focus loss after onFocusChanged.
// Like every singleton's hooks, none of this runs on a duplicate.
//
// An operation that pays, charges, grants, claims or moves something calls markChanged()
// on every system whose record it changed; each marked record is written once at the end
// of the frame, before the commit, so a kill finds either all of an exchange or none of it.
//
// The record's JSON form stays out of this header, so the system's users never parse the
// JSON library: saveRecord and loadRecord are defined in framework/SavedSystemStorage.h,
// which only the system's own .cpp includes, to compile them once with
//   template class framework::SavedSystem<名, 名::SavedRecord, 名::kRecordKey>;
// while its header tells every other file so with the same line after `extern`.
template <class T, class Record, RecordKey Key>
class SavedSystem : public SingletonBehaviour<T> {
 public:
  using SavedRecord = Record;
  static constexpr auto kRecordKey = Key;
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
  void saveRecord() const;

  // Replaces the system's state by the stored record, or by the first-run one.
  void loadRecord();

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
  void clampNumbers(Record& stored) const;
  void loadAtCreation() final { loadRecord(); }
  void saveAtFocusLoss() final { saveRecord(); }

  mutable bool changed_ = false;  // marking is bookkeeping, not a change of the system
};

}  // namespace framework
