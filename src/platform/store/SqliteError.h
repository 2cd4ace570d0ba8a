#pragma once

#include <stdexcept>
#include <string>

namespace store {

// A failed SQLite operation on the save file. The message names the file, the
// operation and SQLite's own explanation; code() is SQLite's extended result code.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& message, int code, bool diskFull = false)
      : std::runtime_error(message), code_(code), diskFull_(diskFull) {}

  int code() const { return code_; }
  // The write failed for want of space (SQLite may call it a disk I/O error).
  bool diskFull() const { return diskFull_; }
  // The file is not a database or is damaged: it is moved aside, not used.
  bool isCorruption() const;

 private:
  int code_;
  bool diskFull_;
};

}  // namespace store
