#pragma once

#include <optional>
#include <string>

namespace engine {

// Where the game's records live: JSON text under string keys. Writes are
// buffered and committed together at the end of the frame; flush() makes
// everything written so far durable before it returns.
class RecordStore {
 public:
  virtual ~RecordStore() = default;

  virtual bool contains(const std::string& key) = 0;
  virtual std::optional<std::string> read(const std::string& key) = 0;
  virtual void write(const std::string& key, const std::string& json) = 0;

  // Moves an undecodable record aside (kept, never deleted) so that its
  // system starts from defaults; `reason` says what was wrong with it.
  virtual void quarantine(const std::string& key, const std::string& reason) = 0;

  // End of frame: commits the records written since the last commit in one transaction.
  virtual void commit() = 0;
  // Synchronous: after it returns, a killed process loses nothing written before.
  virtual void flush() = 0;
};

}  // namespace engine
