#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Screenshots.h"
#include "app/driver/Driver.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "support/ReferenceImage.h"
#include "ui/InformationBoxWindow.h"
#include "ui/bindings/Window_XinXiKuang.h"
#include "ui/bindings/ui_DanChuTiShi.h"
#include "ui/bindings/ui_XinXiKuang.h"

namespace testing_support {

// The real game, headless: the main scene on a manual clock, a temporary save
// folder, a seeded random generator. It offers the scripted driver's
// operations, failing the test on a bad path.
class GameHarness {
 public:
  // `prepare` fills the save before the game first opens it (records a past run left).
  explicit GameHarness(std::uint64_t seed = 1, std::string name = "game",
                       const std::function<void(store::SqliteStore&)>& prepare = {})
      : dir_(std::filesystem::temp_directory_path() /
             ("xiantu-" + name + "-" + std::to_string(::getpid()) + "-" +
              std::to_string(counter()++))) {
    std::filesystem::remove_all(dir_);
    if (prepare) {
      store::SqliteStore past(store::SqliteStore::fileIn(dir_));
      prepare(past);
    }
    app::LaunchOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dir_;
    // No test asks the internet for the time; the offline-reward tests run their own server.
    options.settingAssignments.push_back("timeServer=\"\"");
    std::string error;
    session_ = app::GameSession::open(options, &error);
    if (!session_) ADD_FAILURE() << error;
    driver_ = std::make_unique<app::Driver>(*session_, app::screenshotter());
  }
  ~GameHarness() {
    driver_.reset();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }

  app::GameSession& session() { return *session_; }
  app::Driver& driver() { return *driver_; }
  const std::filesystem::path& dir() const { return dir_; }

  void advance(double seconds) { driver_->advance(seconds); }
  void click(const std::string& path) {
    std::string error;
    EXPECT_TRUE(driver_->click(path, error)) << error;
  }
  void key(const std::string& name) {
    std::string error;
    EXPECT_TRUE(driver_->key(name, error)) << error;
  }
  void type(const std::string& path, const std::string& text) {
    std::string error;
    EXPECT_TRUE(driver_->type(path, text, error)) << error;
  }
  nlohmann::ordered_json dump(const std::string& path) {
    std::string error;
    auto dumped = driver_->dump(path, error);
    EXPECT_TRUE(dumped.has_value()) << error;
    return dumped.value_or(nlohmann::ordered_json{});
  }
  std::string text(const std::string& path) { return dump(path).value("text", ""); }
  nlohmann::ordered_json record(const std::string& key) {
    std::string error;
    auto stored = driver_->record(key, error);
    EXPECT_TRUE(stored.has_value()) << error;
    return stored.value_or(nlohmann::ordered_json{});
  }
  nlohmann::ordered_json windows() { return driver_->windows(); }
  // The Escape key (or a phone's back key), as the front end hands it to the root.
  void pressEscape() { session_->root().escape(); }
  void focusLost() { driver_->focusLost(); }
  // Ends the game as closing it would: saved, and the save's lock dropped. The folder stays
  // until the harness goes; nothing else of the harness may be used after it.
  void quit() {
    EXPECT_TRUE(session_->quit());
    driver_.reset();
    session_.reset();
  }

  // The texts of the toasts on screen, oldest first.
  std::vector<std::string> toastTexts() {
    std::vector<std::string> texts;
    for (ui::Node* popup : session_->root().popups()) {
      if (auto* toast = dynamic_cast<Main::ui_DanChuTiShi*>(popup))
        texts.push_back(toast->f_text_info->text());
    }
    return texts;
  }
  // The texts of the open message boxes that are not closing, bottom to top.
  std::vector<std::string> messageBoxTexts() {
    std::vector<std::string> texts;
    for (ui::Window* window : session_->root().windows()) {
      if (auto* box = dynamic_cast<gameui::InformationBoxWindow*>(window); box && !box->closing())
        texts.push_back(box->content()->f_frame->f_text_conter->plainText());
    }
    return texts;
  }

  // Where screenshots go: XIANTU_SCREENSHOT_DIR when set (to keep and look at them),
  // otherwise the game's temporary folder.
  std::filesystem::path screenshotFolder() const {
    if (const char* kept = std::getenv("XIANTU_SCREENSHOT_DIR")) {
      std::filesystem::create_directories(kept);
      return kept;
    }
    return dir_;
  }
  // Renders the screen to a PNG in screenshotFolder() and compares it with its reference
  // under tests/references (ReferenceImage: a tolerance per pixel, a diff image on failure).
  void screenshot(const std::string& name) {
    const std::filesystem::path file = screenshotFolder() / name;
    std::string error;
    ASSERT_TRUE(driver_->screenshot(file, error)) << error;
    const std::string difference = ReferenceImage::compare(file, name);
    EXPECT_TRUE(difference.empty()) << difference;
  }
  void restart() { driver_->restart(); }

 private:
  static int& counter() {
    static int next = 0;
    return next;
  }

  std::filesystem::path dir_;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<app::Driver> driver_;
};

}  // namespace testing_support
