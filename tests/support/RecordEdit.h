#pragma once

#include <string>
#include <utility>

#include "framework/SaveStore.h"

namespace testing_support {

// Sets up a system's state for a test: `edit` changes a copy of its record, which the
// system then takes as it takes a loaded one, marked changed (so it is saved as well).
template <class System, class Edit>
void editRecord(Edit&& edit) {
  System& system = System::GetInstance();
  typename System::SavedRecord record = system.currentRecord();
  std::forward<Edit>(edit)(record);
  system.replaceRecord(std::move(record));
}

// Writes a changed copy of the system's record into the store alone, as a past run left it;
// the system keeps its state until its next load.
template <class System, class Edit>
void storeRecord(Edit&& edit) {
  typename System::SavedRecord record = System::GetInstance().currentRecord();
  std::forward<Edit>(edit)(record);
  framework::SaveStore::save(std::string(System::kSaveKey), record);
}

}  // namespace testing_support
