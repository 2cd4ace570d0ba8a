#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The entry points of the fuzzing targets. The libFuzzer programs under fuzz/targets call
// them, and the test suite replays every input kept under fuzz/crashes through them, so a
// crash found once stays fixed without libFuzzer in the build. Each entry must return
// normally for any bytes; a broken promise (a failed round trip) aborts.
namespace fuzzing {

// Decodes the bytes as each saved record type; what decodes must encode, decode again to
// the same JSON, and survive the load-time clamping.
void recordDecoding(std::string_view bytes);
// Loads a package whose one item file holds the bytes.
void packageLoading(std::string_view bytes);
// Reads the bytes as a settings file and as a --set assignment, then reads keys back.
void settingsReading(std::string_view bytes);
// Reads the bytes as an import file; every record it accepts is one the game can parse.
void importReading(std::string_view bytes);
// Stores the bytes as a record and exports the save; the export reads back as an import
// holding that record exactly when the record is a JSON object or array.
void exportWriting(std::string_view bytes);
// Parses the bytes as rich-text markup.
void richTextParsing(std::string_view bytes);
// Parses the bytes as an HTTP date header.
void httpDateParsing(std::string_view bytes);
// Reads the bytes as a driver script, line by line, checking every command.
void scriptParsing(std::string_view bytes);

struct FuzzTarget {
  const char* name;  // also the folder of its corpus and its kept crashes
  std::function<void(std::string_view)> run;
};
const std::vector<FuzzTarget>& fuzzTargets();

}  // namespace fuzzing
