#pragma once

#include <utility>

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

}  // namespace testing_support
