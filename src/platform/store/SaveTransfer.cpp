#include "platform/store/SaveTransfer.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/DebugLog.h"
#include "platform/engine/JsonParsing.h"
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
    std::string problem;
    std::optional<Json> value = engine::parseJson<Json>(json, problem);
    if (!value) {
      engine::log().warn("export: record {} is not JSON ({}) and is left out", key, problem);
      continue;
    }
    if (!value->is_object() && !value->is_array()) {
      engine::log().warn("export: record {} is no JSON object and is left out", key);
      continue;
    }
    records[key] = std::move(*value);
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
  // The records sit two levels down: they may nest as deep as the game reads any record.
  std::string problem;
  const std::optional<Json> parsed =
      engine::parseJson<Json>(text, problem, {.deepest = engine::kDeepestJsonNesting + 2});
  if (!parsed) {
    error = "not a save export (" + problem + ")";
    return std::nullopt;
  }
  const Json& in = *parsed;
  if (!in.is_object()) {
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
  const std::string tooLarge =
      fmt::format("{}: larger than {} MB, no save export", file.string(), kLargestFile >> 20);
  std::error_code unknown;
  const auto size = fs::file_size(file, unknown);
  if (!unknown && size > kLargestFile) {
    error = tooLarge;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // A device or a pipe has no size to ask: it is read only up to the limit.
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile) {
      error = tooLarge;
      return std::nullopt;
    }
  }
  auto contents = parse(text, check, error);
  if (!contents) error = file.string() + ": " + error;
  return contents;
}

void SaveTransfer::apply(SqliteStore& store, const Contents& contents) {
  store.replaceAll(contents.records, contents.preferences);
}

}  // namespace store
