#pragma once

#include <utility>

namespace testing_support {

// Puts a record in place of a system's own, as a load of that stored record would, without
// the store and without marking it changed: the starting position of a test. The system's
// own operations are the only writers in the game; this is the one way in for a fixture.
template <class System>
void placeRecord(System& system, typename System::SavedRecord record) {
  struct Access : System {
    static void place(System& target, typename System::SavedRecord placed) {
      (target.*&Access::restoreRecord)(std::move(placed), true);
    }
  };
  Access::place(system, std::move(record));
}

// Edits a copy of the system's record with `edit` and places it.
template <class System, class Edit>
void editRecord(System& system, Edit edit) {
  struct Access : System {
    static typename System::SavedRecord saved(const System& source) {
      return (source.*&Access::savedRecord)();
    }
  };
  typename System::SavedRecord record = Access::saved(system);
  edit(record);
  placeRecord(system, std::move(record));
}

}  // namespace testing_support
