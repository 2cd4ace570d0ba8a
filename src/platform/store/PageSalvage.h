#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace store {

// Reads records out of a save's bytes without SQLite, for a file SQLite refuses (a damaged
// header, a file cut short). The records and preferences tables keep each row whole in one
// cell of their tree's pages (with overflow pages for a long one): every page that looks like
// such a page is read, whatever points to it, and the write-ahead log's committed pages win
// over the file's. A record is kept only when its text is a JSON object or array.
class PageSalvage {
 public:
  struct Found {
    std::vector<std::pair<std::string, std::string>> records;       // key, JSON text; sorted
    std::vector<std::pair<std::string, std::int64_t>> preferences;  // key, value; sorted
  };

  // `file` and, when there is one, "<file>-wal".
  static Found read(const std::filesystem::path& file);
  // The same from the bytes themselves.
  static Found read(const std::string& database, const std::string& log);
};

}  // namespace store
