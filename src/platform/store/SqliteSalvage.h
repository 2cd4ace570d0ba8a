#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace store {

// What could still be read from a damaged save file.
struct SalvagedSave {
  std::vector<std::pair<std::string, std::string>> records;       // key, JSON text
  std::vector<std::pair<std::string, std::int64_t>> preferences;  // key, value
  struct Quarantined {
    std::string key, bytes, reason, time;
  };
  std::vector<Quarantined> quarantine;
};

// Reads every row it can from each table of the file (a copy the caller owns): a scan
// stops at the first damaged page, so each table is read from both ends of its tree.
SalvagedSave salvageSave(const std::filesystem::path& file);

}  // namespace store
