#pragma once

#include <string>
#include <vector>

namespace shell {

// The records the game keeps, each with the decoding its system loads it with. A record
// text from outside the game (an import) is checked here before anything is written.
class SavedRecords {
 public:
  // Every record key the game's systems save under.
  static std::vector<std::string> keys();
  // Why `json` cannot be the record `key`, empty when it can: no system keeps such a record,
  // or the field and the reason its system's load would set it aside.
  static std::string problem(const std::string& key, const std::string& json);
};

}  // namespace shell
