// The shape every system follows: load at creation, defaults on first run,
// save on focus loss, all through a real save file.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ObservableValue.h"
#include "framework/RecordFields.h"
#include "framework/SaveStore.h"
#include "framework/SingletonComponent.h"
#include "platform/store/SqliteStore.h"
#include "support/ManualRuntime.h"

namespace {

struct Data_钱包 {
  framework::ObservableValue<double> 灵石{100.0};
  int 存档次数 = 0;
  XIANTU_RECORD_FIELDS(灵石, 存档次数);
};

struct 钱包 : framework::SingletonComponent<钱包> {
  static constexpr const char* kKey = "钱包数据";
  Data_钱包 data;
  int saves = 0;

  void Awake() override {
    SingletonComponent::Awake();
    if (!isInstance()) return;
    if (framework::SaveStore::keyExists(kKey)) data = framework::SaveStore::load<Data_钱包>(kKey);
  }
  void OnApplicationFocus(bool hasFocus) override {
    if (hasFocus) return;
    ++saves;
    ++data.存档次数;
    framework::SaveStore::save(kKey, data);
  }
};

class SystemLifecycle : public testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("xiantu-lifecycle-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A fresh launch of the game over the same save file.
  struct Launch {
    store::SqliteStore store;
    testing_support::ManualRuntime game;
    explicit Launch(const std::filesystem::path& file)
        : store(file), game({.records = &store, .preferences = &store}) {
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
    Launch launch(dir / "save.db");
    钱包& wallet = 钱包::GetInstance();
    wallet.data.灵石 = 250.5;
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

}  // namespace
