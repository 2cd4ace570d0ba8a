#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace store {

class SqliteConnection;

// A prepared statement with bound values, prepared once and reused.
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& connection, const char* sql);
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Resets the statement when the scope ends, so no read stays open.
  class Use {
   public:
    explicit Use(SqliteStatement& statement) : statement_(statement) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() { statement_.reset(); }

   private:
    SqliteStatement& statement_;
  };
  [[nodiscard]] Use use() { return Use(*this); }

  // Parameters count from 1.
  void bindText(int index, std::string_view text);
  void bindBlob(int index, std::string_view bytes);
  void bindInt(int index, std::int64_t value);

  // True while there is a row; false when done; throws on failure.
  bool next(std::string_view operation);
  // Steps to completion.
  void run(std::string_view operation);

  std::string columnBytes(int column) const;
  std::int64_t columnInt(int column) const;

  void reset();

 private:
  void check(int code, std::string_view operation) const;

  SqliteConnection& connection_;
  sqlite3_stmt* statement_ = nullptr;
  std::string sql_;
};

}  // namespace store
