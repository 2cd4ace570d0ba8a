// A kill at any moment of an exchange leaves the save holding the state before it or the
// state after it, never a mix: the real game runs as a child process (exchange_runner) and
// is killed with SIGKILL at random moments around the exchange.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/SqliteStore.h"
#include "support/ChildProcess.h"

namespace {

using Json = nlohmann::ordered_json;

struct ExchangeCase {
  const char* name;
  // What the exchange changes besides the balances and the stock (JSON pointers into the
  // records, the first step being the save key).
  std::vector<std::string> fields;
};

const std::vector<ExchangeCase> kExchanges = {
    {"vip_claim", {"/Vip数据/是否可领取"}},
    {"vip_video", {"/Vip数据/是否开通", "/广告数据/vip/今日次数", "/广告数据/vip/总次数"}},
    {"expedition_claim",
     {"/历练数据/0/是否完成", "/历练数据/0/获得灵石", "/玩家数据/经验值", "/玩家数据/等级"}},
    {"expedition_tenfold", {"/历练数据/0/是否多次", "/历练数据/0/任务总时间"}},
    {"alchemy_payment", {"/炼丹数据/是否扣费"}},
    {"alchemy_collect", {"/炼丹数据/dict_丹药箱"}},
    {"shop_video", {"/广告数据/灵石/今日次数", "/聚灵阵数据/总工人数"}},
    {"pet_levelup", {"/宠物数据/_等级", "/玩家数据/宠物属性"}},
    {"boss_win", {"/除魔数据/ID"}},
    {"item_sale", {}},
    {"item_purchase", {}},
};

// At least 300 kills in all; XIANTU_EXCHANGE_KILLS asks for more (a soak).
int killsPerExchange() {
  const char* asked = std::getenv("XIANTU_EXCHANGE_KILLS");
  const int total = asked ? std::max(1, std::atoi(asked)) : 300;
  return (total + static_cast<int>(kExchanges.size()) - 1) / static_cast<int>(kExchanges.size());
}

// The part of the save an exchange moves: both balances, the whole stock and its fields.
Json projection(const std::filesystem::path& dataDir, const ExchangeCase& exchange) {
  store::SqliteStore save(store::SqliteStore::fileIn(dataDir));
  const auto record = [&](const std::string& key) {
    const auto text = save.read(key);
    return text ? Json::parse(*text, nullptr, false) : Json();
  };
  Json state;
  const Json currency = record("货币数据");
  state["灵石"] = currency.value("灵石数量", Json());
  state["能量"] = currency.value("能量数量", Json());
  Json stock = Json::object();
  for (const Json& entry : record("洞府数据"))
    stock[entry["物品数据"]["名称"].get<std::string>()] = entry["数量"];
  state["洞府"] = stock;
  for (const std::string& field : exchange.fields) {
    const std::string key = field.substr(1, field.find('/', 1) - 1);
    Json whole;
    whole[key] = record(key);
    const Json::json_pointer pointer(field);
    state[field] = whole.contains(pointer) ? whole[pointer] : Json("(absent)");
  }
  return state;
}

std::filesystem::path freshFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("xiantu-kill-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::vector<std::string> runnerCommand(const std::filesystem::path& folder,
                                       const ExchangeCase& exchange, const std::string& mode) {
  return {std::string(XIANTU_TEST_HELPERS_DIR) + "/exchange_runner", folder.string(), exchange.name,
          mode};
}

// The state a run leaves when it ends by itself.
Json referenceState(const ExchangeCase& exchange, const std::string& mode, std::string& problem) {
  const auto folder = freshFolder(std::string(exchange.name) + "-" + mode);
  testing_support::ChildProcess runner(runnerCommand(folder, exchange, mode));
  if (runner.readLine() != "ready") problem += std::string(exchange.name) + ": no ready; ";
  if (runner.waitForExit() != 0) problem += std::string(exchange.name) + ": bad exit; ";
  Json state = projection(folder, exchange);
  std::filesystem::remove_all(folder);
  return state;
}

// SQLite's own check of the whole file: "ok" for a sound save.
std::string integrityOf(const std::filesystem::path& dataDir) {
  store::SqliteStore save(store::SqliteStore::fileIn(dataDir));
  if (save.movedAside()) return "the file was unreadable and moved aside";
  return save.checkIntegrity();
}

struct KillCount {
  int before = 0;
  int after = 0;
  std::vector<std::string> mixed;    // one line per save holding neither state
  std::vector<std::string> unsound;  // one line per save that fails its integrity check
  std::string problem;
};

KillCount killAtRandomMoments(const ExchangeCase& exchange, int kills) {
  KillCount count;
  const Json before = referenceState(exchange, "before", count.problem);
  const Json after = referenceState(exchange, "after", count.problem);
  if (before == after) count.problem += std::string(exchange.name) + " changes nothing; ";

  std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(exchange.name)));
  for (int round = 0; round < kills; ++round) {
    const int frame = std::uniform_int_distribution<int>(0, 15)(random);
    const int delayMicroseconds = std::uniform_int_distribution<int>(0, 45'000)(random);
    const auto folder = freshFolder(std::string(exchange.name) + "-kill");
    {
      testing_support::ChildProcess runner(runnerCommand(folder, exchange, std::to_string(frame)));
      if (runner.readLine() != "ready") {
        count.problem += std::string(exchange.name) + ": a round never got ready; ";
        continue;
      }
      usleep(static_cast<useconds_t>(delayMicroseconds));
      runner.killNow();
    }
    if (const std::string integrity = integrityOf(folder); integrity != "ok") {
      count.unsound.push_back("round " + std::to_string(round) + ": " + integrity);
    }
    const Json found = projection(folder, exchange);
    std::filesystem::remove_all(folder);
    if (found == before) {
      ++count.before;
    } else if (found == after) {
      ++count.after;
    } else {
      count.mixed.push_back("round " + std::to_string(round) + " (frame " + std::to_string(frame) +
                            ", kill after " + std::to_string(delayMicroseconds) +
                            " us): " + found.dump() + "\n  before: " + before.dump() +
                            "\n  after:  " + after.dump());
    }
  }
  return count;
}

TEST(ExchangeKill, EveryExchangeIsFoundWholeOrNotAtAllAfterAKill) {
  const int kills = killsPerExchange();
  std::map<std::string, KillCount> counts;
  for (const ExchangeCase& exchange : kExchanges)
    counts[exchange.name];
  // A few exchanges at a time: each round is a whole launch of the game.
  std::vector<std::thread> workers;
  for (const ExchangeCase& exchange : kExchanges) {
    workers.emplace_back(
        [&, exchange] { counts.at(exchange.name) = killAtRandomMoments(exchange, kills); });
  }
  for (std::thread& worker : workers)
    worker.join();

  int before = 0, after = 0, mixed = 0, unsound = 0;
  for (const auto& [name, count] : counts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(count.problem, "");
    for (const std::string& line : count.mixed)
      ADD_FAILURE() << "a kill left a mix: " << line;
    for (const std::string& line : count.unsound)
      ADD_FAILURE() << "a kill left an unsound save: " << line;
    before += count.before;
    after += count.after;
    mixed += static_cast<int>(count.mixed.size());
    unsound += static_cast<int>(count.unsound.size());
  }
  std::printf(
      "%d kills: %d found the state before the exchange, %d the state after it, %d a mix, "
      "%d an unsound save\n",
      before + after + mixed, before, after, mixed, unsound);
  EXPECT_GE(before + after, kills * static_cast<int>(kExchanges.size()));
  EXPECT_GT(after, 0) << "no kill landed after an exchange: the test proves nothing";
}

}  // namespace
