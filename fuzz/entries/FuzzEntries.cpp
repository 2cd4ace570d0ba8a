#include "FuzzEntries.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "ads/Data_Vip存储数据.h"
#include "ads/Data_广告数据.h"
#include "app/SettingRules.h"
#include "app/driver/NodePath.h"
#include "app/driver/ScriptCommand.h"
#include "combat/Data_套装数据.h"
#include "combat/Data_宠物数据.h"
#include "combat/Data_除妖数据.h"
#include "combat/Data_除魔数据.h"
#include "framework/RecordBounds.h"
#include "framework/RecordJson.h"
#include "items/Data_库存数据.h"
#include "items/Data_炼丹存储数据.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Settings.h"
#include "platform/http/HttpDate.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/PackageLoader.h"
#include "platform/ui/RichTextParser.h"
#include "progression/Data_玩家数据.h"
#include "progression/Data_货币数据.h"
#include "progression/功能开启表Codec.h"
#include "progression/广告类型.h"
#include "timed/Data_任务存储数据.h"
#include "timed/Data_历练存储数据.h"
#include "timed/Data_挂机存储数据.h"
#include "timed/Data_离线奖励存储数据.h"
#include "timed/Data_聚灵阵存储数据.h"

namespace fuzzing {

namespace {

// Aborts rather than throws, so no handler on the way can swallow the finding and libFuzzer keeps
// the input. The detail is cut to 300 bytes because it may hold a whole encoded record.
[[noreturn]] void broken(const char* promise, const std::string& detail) {
  std::fprintf(stderr, "fuzzing: %s: %s\n", promise, detail.substr(0, 300).c_str());
  std::abort();
}

// Compares the first encoding with the second, never with the input: spacing or number spelling in
// the input may differ from what the encoder writes without anything being wrong.
template <class Record>
void roundTrip(std::string_view bytes) {
  framework::DecodeResult<Record> decoded = framework::decodeJsonText<Record>(bytes);
  // Bytes that do not decode as this record are expected.
  if (!decoded) return;
  const std::string encoded = framework::encodeJsonText(*decoded.value);
  framework::DecodeResult<Record> again = framework::decodeJsonText<Record>(encoded);
  if (!again) broken("an encoded record decodes", again.error + " in " + encoded);
  if (framework::encodeJsonText(*again.value) != encoded) broken("a round trip is stable", encoded);
  std::string path;
  framework::ClampReport report;
  // Clamping comes after the stability check because it may change values, which would make the
  // two texts differ.
  framework::clampStoredNumbers(*again.value, path, report);
  // The result is dropped: this step only has to finish without crashing.
  framework::decodeJsonText<Record>(framework::encodeJsonText(*again.value));
}

// A folder of this process's own for what a target writes.
std::filesystem::path scratchFolder(const std::string& name) {
  auto made = std::filesystem::temp_directory_path() /
              ("xiantu-fuzz-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(made);
  return made;
}

std::filesystem::path scratchPackage() {
  static const std::filesystem::path folder = [] {
    auto made = scratchFolder("package") / "Fuzz";
    std::filesystem::create_directories(made);
    std::ofstream(made / "package.json")
        << R"({"name": "Fuzz", "id": "fuzz0001", "dependencies": [], "images": {}})";
    return made;
  }();
  return folder;
}

// The import's reading alone: which records the game keeps is the game's own check.
std::string anyRecord(const std::string& /*key*/, const std::string& /*json*/) {
  return {};
}

// The static makes this a one-time step however often the entries call it. broken() writes to
// stderr directly, so its message still appears.
void quietLog() {
  static const bool quiet = [] {
    engine::log().setStderrLevel(engine::DebugLog::Level::Off);
    return true;
  }();
  (void)quiet;
}

}  // namespace

// Tries the same bytes as each record type in turn; a type that rejects them does not stop the
// next. A new saved record needs its own line here to be covered.
void recordDecoding(std::string_view bytes) {
  quietLog();
  roundTrip<combat::Data_套装数据>(bytes);
  roundTrip<combat::Data_除妖数据>(bytes);
  roundTrip<combat::Data_除魔数据>(bytes);
  roundTrip<combat::Data_宠物数据>(bytes);
  roundTrip<progression::Date_货币数据>(bytes);
  roundTrip<progression::Data_玩家数据>(bytes);
  roundTrip<timed::Data_聚灵阵存储数据>(bytes);
  roundTrip<timed::Data_离线奖励存储数据>(bytes);
  roundTrip<timed::Data_挂机存储数据>(bytes);
  roundTrip<timed::Data_任务存储数据>(bytes);
  roundTrip<std::vector<timed::Data_历练存储数据>>(bytes);
  roundTrip<items::Data_炼丹存储数据>(bytes);
  roundTrip<std::vector<items::Data_库存数据>>(bytes);
  roundTrip<std::map<ads::广告类型, ads::Data_广告数据>>(bytes);
  roundTrip<ads::Data_Vip存储数据>(bytes);
}

void packageLoading(std::string_view bytes) {
  quietLog();
  const auto folder = scratchPackage();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // loader opens it. Truncating matters when the previous input was longer.
  std::ofstream(folder / "Item.json", std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // PackageError is the one accepted way to refuse a package; another exception type leaves the
  // function and ends the run.
  try {
    ui::PackageLoader::load(folder, "Fuzz");
  } catch (const ui::PackageError& failure) {
    if (std::string(failure.what()).size() > 200000) broken("package errors stay short", "");
  }
}

void settingsReading(std::string_view bytes) {
  quietLog();
  const std::string text(bytes);
  engine::Settings settings;
  std::string error;
  settings.mergeText(text, "fuzz.json", &error);
  app::SettingRules::assign(settings, text, error);
  const std::string key = text.substr(0, text.find('='));
  settings.getInt(key, 0);
  settings.getNumber(key, 0);
  settings.getString(key);
  settings.describe(key);
  settings.set(key, 1, &error);
  settings.getInt("ads.fill", 0);
}

void importReading(std::string_view bytes) {
  quietLog();
  std::string error;
  const auto contents = store::SaveTransfer::parse(std::string(bytes), anyRecord, error);
  if (!contents) return;
  for (const auto& [key, json] : contents->records) {
    if (!framework::parseJsonText(json, error)) broken("an imported record parses", error);
  }
}

void exportWriting(std::string_view bytes) {
  quietLog();
  static store::SqliteStore save(scratchFolder("export") / "save.db");
  save.write("另一条", "{}");  // an export holds at least one record, as an import needs
  save.write("记录", std::string(bytes));
  save.commit();
  const std::string exported = store::SaveTransfer::exportText(save);
  std::string error;
  const auto contents = store::SaveTransfer::parse(exported, anyRecord, error);
  if (!contents) broken("an export reads back", error);
  const auto record = framework::parseJsonText(bytes, error);
  const bool exportable = record && (record->is_object() || record->is_array());
  if (contents->records.contains("记录") != exportable) broken("an export holds each record", "");
}

void richTextParsing(std::string_view bytes) {
  ui::RichTextParser::parse(bytes, ui::TextStyle{});
  ui::RichTextParser::plainText(bytes);
}

void httpDateParsing(std::string_view bytes) {
  http::HttpDate::parse(bytes);
}

void scriptParsing(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  app::ScriptLineReader reader(in);
  std::string line, error;
  // Stops at the first result other than a line. A line that fails to parse or holds no command is
  // skipped, and reading goes on.
  while (reader.next(line, error) == app::ScriptLineReader::Result::Line) {
    std::optional<app::ScriptCommand> command;
    if (!app::parseScriptLine(line, command, error) || !command) continue;
    // The range is written as a negated "inside" test so that NaN, for which both comparisons are
    // false, is caught too.
    if (command->kind == app::ScriptCommand::Kind::Advance &&
        !(command->seconds >= 0 && command->seconds <= app::kLongestAdvanceSeconds)) {
      broken("advance stays within a week", line);
    }
    if (!command->path.empty()) app::NodePath::split(command->path);
  }
}

const std::vector<FuzzTarget>& fuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"record_decoding", recordDecoding},    {"package_loading", packageLoading},
      {"settings_reading", settingsReading},  {"rich_text_parsing", richTextParsing},
      {"http_date_parsing", httpDateParsing}, {"script_parsing", scriptParsing},
      {"import_reading", importReading},      {"export_writing", exportWriting},
  };
  return targets;
}

}  // namespace fuzzing
