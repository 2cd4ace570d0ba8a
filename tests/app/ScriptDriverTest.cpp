#include "app/driver/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/GameHarness.h"

namespace {

struct ScriptRun {
  int status;
  std::string out, err;
};

ScriptRun runScript(testing_support::GameHarness& game, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = app::runDriverScript(game.driver(), in, out, err);
  return {status, out.str(), err.str()};
}

TEST(ScriptDriver, BadLinesStopWithTheirLineNumberAndStatusTwo) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"advance 1\n# a comment\njump 3\n", "script line 3: unknown command 'jump'"},
      {"advance soon\n", "script line 1: advance needs a number of seconds, got 'soon'"},
      {"\n\nclick nowhere.f_btn\n", "script line 3: 'nowhere' is neither a shown window"},
      {"record 没有这个\n", "script line 1: no record is stored under '没有这个'"},
      {"dump\n", "script line 1: dump needs a path"},
  };
  for (const auto& c : cases) {
    testing_support::GameHarness game;
    const auto run = runScript(game, c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(ScriptDriver, RecordAfterFocusLossPrintsTheStoredJsonAndRestartKeepsIt) {
  testing_support::GameHarness game;
  const auto run =
      runScript(game, "advance 2\nfocus-lost\nrecord 洞府数据\nrestart\nrecord 洞府数据\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string before, after;
  std::getline(lines, before);
  std::getline(lines, after);
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, after);
  EXPECT_FALSE(nlohmann::json::parse(before, nullptr, false).is_discarded());
}

}  // namespace
