#include "platform/store/SaveTransfer.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/DebugLog.h"
#include "platform/engine/SafeFile.h"
#include "platform/store/SqliteStore.h"

namespace store {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string SaveTransfer::exportText(SqliteStore& store) {
  Json out;
  out["format"] = kFormat;
  out["version"] = kVersion;
  out["exported"] = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
  Json records = Json::object();
  for (const auto& [key, json] : store.allRecords()) {
    // The game writes only JSON; text that is not would fail its own load and be quarantined.
    Json value = Json::parse(json, nullptr, false);
    if (value.is_discarded()) {
      engine::log().warn("export: record {} is not JSON and is left out", key);
      continue;
    }
    records[key] = value;
  }
  out["records"] = records;
  Json preferences = Json::object();
  for (const auto& [key, value] : store.allPreferences())
    preferences[key] = value;
  out["preferences"] = preferences;
  return out.dump(2) + "\n";
}

bool SaveTransfer::exportTo(SqliteStore& store, const fs::path& file, std::string& error) {
  // A device, a pipe or a link in its place is refused before anything is written.
  if (!engine::SafeFile::writeWhole(file, exportText(store), error)) {
    error = "cannot be written: " + error;
    return false;
  }
  return true;
}

std::optional<SaveTransfer::Contents> SaveTransfer::parse(const std::string& text,
                                                          const RecordCheck& check,
                                                          std::string& error) {
  const Json in = Json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    error = "not a save export (not a JSON object)";
    return std::nullopt;
  }
  if (!in.contains("format") || in["format"] != kFormat) {
    error = fmt::format("not a save export (field format is not \"{}\")", kFormat);
    return std::nullopt;
  }
  if (!in.contains("version") || !in["version"].is_number_integer()) {
    error = "field version: a whole number is needed";
    return std::nullopt;
  }
  const auto version = in["version"].get<std::int64_t>();
  if (version > kVersion) {
    error = fmt::format(
        "field version: the save was exported by a newer game (format version {}, this game "
        "reads up to {}); update the game to import it",
        version, kVersion);
    return std::nullopt;
  }
  if (version < 1) {
    error = fmt::format("field version: {} is no format version", version);
    return std::nullopt;
  }
  if (!in.contains("records") || !in["records"].is_object()) {
    error = "field records: an object of records is needed";
    return std::nullopt;
  }
  Contents contents;
  for (const auto& [key, value] : in["records"].items()) {
    if (!value.is_object() && !value.is_array()) {
      error = fmt::format("field records.{}: a record must be a JSON object", key);
      return std::nullopt;
    }
    // Every record is read as the game will read it, so none is set aside at the next start.
    std::string json = value.dump();
    if (const std::string problem = check(key, json); !problem.empty()) {
      error = fmt::format("record {}: {}", key, problem);
      return std::nullopt;
    }
    contents.records.emplace(key, std::move(json));
  }
  if (contents.records.empty()) {
    error = "field records: the file holds no records (importing it would start a new game)";
    return std::nullopt;
  }
  if (in.contains("preferences")) {
    if (!in["preferences"].is_object()) {
      error = "field preferences: an object of whole numbers is needed";
      return std::nullopt;
    }
    for (const auto& [key, value] : in["preferences"].items()) {
      if (!value.is_number_integer() || !std::in_range<int>(value.get<std::int64_t>())) {
        error = fmt::format("field preferences.{}: a whole number is needed", key);
        return std::nullopt;
      }
      contents.preferences.emplace(key, value.get<int>());
    }
  }
  return contents;
}

std::optional<SaveTransfer::Contents> SaveTransfer::read(const fs::path& file,
                                                         const RecordCheck& check,
                                                         std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto contents = parse(text.str(), check, error);
  if (!contents) error = file.string() + ": " + error;
  return contents;
}

void SaveTransfer::apply(SqliteStore& store, const Contents& contents) {
  store.replaceAll(contents.records, contents.preferences);
}

}  // namespace store
