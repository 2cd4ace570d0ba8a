#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace store {

class SqliteStore;

// The save as a text file a player can keep or move (docs/save-format.md):
//   {"format": "xiantu-save", "version": 1, "exported": "<UTC time>",
//    "records": {"<key>": <the record's JSON>, ...}, "preferences": {"<key>": <int>, ...}}
// An import replaces every record and preference at once, or changes nothing.
class SaveTransfer {
 public:
  static constexpr const char* kFormat = "xiantu-save";
  static constexpr int kVersion = 1;
  // Far more than any save holds; a larger file is refused before it is read.
  static constexpr std::size_t kLargestFile = std::size_t{64} << 20;

  struct Contents {
    std::map<std::string, std::string> records;  // key -> JSON text
    std::map<std::string, int> preferences;
  };

  static std::string exportText(SqliteStore& store);
  // False with the reason (file, field) when the file cannot be written.
  static bool exportTo(SqliteStore& store, const std::filesystem::path& file, std::string& error);

  // Why a record's JSON text cannot be the record `key`; empty when it can.
  using RecordCheck = std::function<std::string(const std::string& key, const std::string& json)>;

  // The contents of an export, or none with the reason: not JSON, not this format, a newer
  // version, a field of the wrong kind, no records, or a record `check` refuses.
  static std::optional<Contents> parse(const std::string& text, const RecordCheck& check,
                                       std::string& error);
  static std::optional<Contents> read(const std::filesystem::path& file, const RecordCheck& check,
                                      std::string& error);
  // Puts parsed contents in place of the save (throws SqliteError when the store fails).
  static void apply(SqliteStore& store, const Contents& contents);
};

}  // namespace store
