// Every input that ever crashed a fuzzing target, and the seed corpus, replayed through the
// targets' own entry points: a crash fixed once stays fixed, with or without libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzReplay, EveryKeptCrashAndSeedRunsThroughItsTarget) {
  const fs::path root = XIANTU_FUZZ_DIR;
  int replayed = 0;
  for (const auto& target : fuzzing::fuzzTargets()) {
    ASSERT_TRUE(fs::is_directory(root / "corpus" / target.name)) << target.name << " has seeds";
    for (const char* kind : {"crashes", "corpus"}) {
      const fs::path folder = root / kind / target.name;
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        target.run(bytesOf(entry.path()));  // a crash here fails the whole test run
        ++replayed;
      }
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
