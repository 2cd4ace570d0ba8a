#pragma once

#include <string>

#include "framework/SaveStore.h"

namespace testing_support {

// Puts a record into the store as a save would hold it and has the system load it: how a
// test sets up state that only long play reaches, through the one way in a game has.
template <class System>
void loadStored(System& system, const typename System::SavedRecord& record) {
  framework::SaveStore::save(std::string(System::kSaveKey), record);
  system.loadRecord();
}

}  // namespace testing_support
