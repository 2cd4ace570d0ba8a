#pragma once

#include <stdexcept>
#include <string>

namespace store {

// A failed SQLite operation on the save file. The message names the file, the
// operation and SQLite's own explanation; code() is SQLite's extended result code.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}

  int code() const { return code_; }
  // The file is not a database or is damaged: it is moved aside, not used.
  bool isCorruption() const;

 private:
  int code_;
};

}  // namespace store
