#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace store {

// One open SQLite database file. Every failure is thrown as a SqliteError
// naming the file and the operation.
class SqliteConnection {
 public:
  explicit SqliteConnection(std::filesystem::path file);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // Runs constant SQL (pragmas, schema); values always go through bound statements.
  void execute(const char* sql, std::string_view operation);
  // The first column of every row of constant SQL, joined by newlines.
  std::string queryText(const char* sql, std::string_view operation);

  [[noreturn]] void fail(std::string_view operation, int code) const;

  sqlite3* handle() const { return database_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  sqlite3* database_ = nullptr;
};

}  // namespace store
