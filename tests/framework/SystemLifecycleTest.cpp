// The shape every saved system follows: load at creation with first-run defaults and
// repair, save on focus loss, and changed records committed together at the frame's end,
// all through a real save file.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"
#include "framework/SavedSystem.h"
#include "framework/SavedSystemStorage.h"
#include "platform/store/SqliteStore.h"
#include "support/ManualRuntime.h"

namespace {

struct Data_钱包 {
  framework::ObservableValue<double> 灵石;
  int 存档次数 = 0;
  XIANTU_RECORD_FIELDS(灵石, 存档次数);
};

// The string argument is the key of the record in the store; the tests look it up by that same
// text.
struct 钱包 : framework::SavedSystem<钱包, Data_钱包, "钱包数据"> {
  Data_钱包 data;
  // Counts how often a record was taken for saving. It is mutable because savedRecord() is const.
  mutable int saves = 0;

  Data_钱包 savedRecord() const override {
    ++saves;
    return data;
  }
  void restoreRecord(Data_钱包 record, bool) override { data = std::move(record); }
  // The balance of a first run. Later expectations build on it: two pills at 30 leave 40.
  Data_钱包 firstRunRecord() const override { return {.灵石 = 100.0}; }
  // Touches the balance alone, so a stored -500 becomes 0 while a stored 存档次数 of 3 is kept.
  void repairRecord(Data_钱包& stored) const override {
    if (stored.灵石.Value() < 0) stored.灵石 = 0;
  }
  // The count must rise before the record is taken for the same focus loss: after two losses the
  // relaunch test expects to load 2, not 1.
  void onFocusChanged(bool hasFocus) override {
    if (!hasFocus) ++data.存档次数;
  }
};

struct Data_丹房 {
  int 丹药 = 0;
  XIANTU_RECORD_FIELDS(丹药);
};

struct 丹房 : framework::SavedSystem<丹房, Data_丹房, "丹房数据"> {
  Data_丹房 data;
  Data_丹房 savedRecord() const override { return data; }
  void restoreRecord(Data_丹房 record, bool) override { data = record; }
};

// Pays 30 stones for a pill: the two records change together.
void buyPill() {
  // Both records are marked within one frame, so the commit at its end carries both. With one mark
  // missing, a kill could leave a payment without its pill, or a pill without its payment.
  钱包& wallet = 钱包::GetInstance();
  wallet.data.灵石 = wallet.data.灵石.Value() - 30;
  wallet.markChanged();
  丹房::GetInstance().data.丹药 += 1;
  丹房::GetInstance().markChanged();
}

class SystemLifecycle : public testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("xiantu-lifecycle-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A fresh launch of the game over the same save file.
  struct Launch {
    // Declared before the game, so it is built first and destroyed last: the game holds plain
    // pointers to it.
    store::SqliteStore store;
    testing_support::ManualRuntime game;
    explicit Launch(const std::filesystem::path& file)
        : store(file), game({.records = &store, .preferences = &store}) {
      // The hook captures this, so a Launch has to stay where it was built.
      game.runtime.addEndOfFrameHook([this] { store.commit(); });
    }
  };
};

TEST_F(SystemLifecycle, FirstRunDefaultsAreWrittenOnlyAtTheFirstSave) {
  Launch launch(dir / "save.db");
  钱包& wallet = 钱包::GetInstance();
  launch.game.run(1.0);
  EXPECT_DOUBLE_EQ(wallet.data.灵石.Value(), 100.0);
  EXPECT_FALSE(launch.store.contains("钱包数据")) << "defaults must not be saved before a save";

  launch.game.runtime.setFocus(false);
  launch.store.flush();
  EXPECT_TRUE(launch.store.contains("钱包数据"));
}

TEST_F(SystemLifecycle, TwoFocusLossesSaveTwiceAndChangeNothingElse) {
  {
    // The inner scope closes the first launch before the second one opens the same file.
    Launch launch(dir / "save.db");
    钱包& wallet = 钱包::GetInstance();
    wallet.data.灵石 = 250.5;
    // Regaining focus in between makes these two separate losses, each with one save.
    for (int i = 0; i < 2; ++i) {
      launch.game.runtime.setFocus(false);
      launch.game.runtime.setFocus(true);
      launch.game.run(0.1);
    }
    EXPECT_EQ(wallet.saves, 2);
    EXPECT_DOUBLE_EQ(wallet.data.灵石.Value(), 250.5);
    launch.store.flush();
  }
  Launch relaunch(dir / "save.db");
  EXPECT_DOUBLE_EQ(钱包::GetInstance().data.灵石.Value(), 250.5);
  EXPECT_EQ(钱包::GetInstance().data.存档次数, 2);
}

TEST_F(SystemLifecycle, AnExchangeIsCommittedWholeAtTheEndOfItsFrameWithoutAFlush) {
  Launch launch(dir / "save.db");
  钱包& wallet = 钱包::GetInstance();
  丹房::GetInstance();
  buyPill();
  buyPill();  // marked twice in one frame: written once
  EXPECT_FALSE(launch.store.contains("丹房数据")) << "nothing is written before the frame ends";
  launch.game.run(1.0 / 30);
  EXPECT_EQ(wallet.saves, 1);

  // What another process would find after a kill now: the committed records, both changed.
  store::SqliteStore reader(dir / "save.db");
  // 100 - 2 * 30 = 40, and 存档次数 is still 0 because focus was never lost. The second connection
  // sees what was committed, not what the running game holds in memory.
  EXPECT_EQ(reader.read("钱包数据"), R"({"灵石":40.0,"存档次数":0})");
  EXPECT_EQ(reader.read("丹房数据"), R"({"丹药":2})");

  launch.game.run(1.0);
  EXPECT_EQ(wallet.saves, 1) << "a record that did not change again is not written again";
}

TEST_F(SystemLifecycle, AStoredValueTheGameNeverProducesIsRepairedAtLoad) {
  {
    // Closed before the launch, so the game loads the edited record from the file.
    store::SqliteStore edited(dir / "save.db");
    edited.write("钱包数据", R"({"灵石":-500,"存档次数":3})");
    edited.flush();
  }
  Launch launch(dir / "save.db");
  EXPECT_DOUBLE_EQ(钱包::GetInstance().data.灵石.Value(), 0);
  EXPECT_EQ(钱包::GetInstance().data.存档次数, 3);
}

TEST_F(SystemLifecycle, ADuplicateNeitherLoadsNorSaves) {
  Launch launch(dir / "save.db");
  钱包& first = 钱包::GetInstance();
  auto& copy = launch.game.scene().CreateGameObject("copy").AddBehaviour<钱包>();
  copy.markChanged();
  launch.game.runtime.setFocus(false);
  launch.game.runtime.writeChangedRecords();
  EXPECT_EQ(first.saves, 1);
  EXPECT_EQ(copy.saves, 0);  // checked before the frame's end removes the copy
}

}  // namespace
