#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include <fmt/format.h>

#include "app/SaveKeeper.h"
#include "app/SettingRules.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/StopSignals.h"
#include "platform/engine/TextClip.h"
#include "platform/sdl/AssetFile.h"
#include "platform/sdl/UserFolders.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/PackageError.h"
#include "platform/ui/Root.h"
#include "shell/GameScenes.h"
#include "ui/InformationBox.h"
#include "ui/PackageCheck.h"

namespace app {

std::unique_ptr<GameSession> GameSession::open(const LaunchOptions& options, std::string* error,
                                               int* status, bool* saveInUse,
                                               engine::OutsideWorld outside) {
  std::unique_ptr<GameSession> session(new GameSession());
  session->options_ = options;
  session->outside_ = std::move(outside);
  const auto fail = [&](int exitStatus, std::string message) {
    *error = std::move(message);
    if (status) *status = exitStatus;
    return nullptr;
  };

  // The assets are read the way the front end reads them: inside a phone's package too.
  session->assets_.emplace(engine::Resources::defaultRoot(), sdl::AssetFile::read);
  const engine::Resources& assets = *session->assets_;
  std::string problem;
  const std::string settingsFile = "settings.json";
  if (const auto shipped = assets.readFile(settingsFile);
      shipped &&
      !session->settings_.mergeText(*shipped, (assets.root() / settingsFile).string(), &problem)) {
    return fail(2, problem);
  }
  if (!session->settings_.mergeFile(sdl::UserFolders::config() / settingsFile, &problem)) {
    return fail(2, problem);
  }
  for (const auto& assignment : options.settingAssignments) {
    if (!SettingRules::assign(session->settings_, assignment, problem)) {
      return fail(2, "--set: " + problem);
    }
  }
  // A broken package is found before anything runs, with file, item and field.
  session->packages_ = std::make_unique<ui::PackageRegistry>(assets, session->packageFactory_);
  if (const auto problems = gameui::checkPackage(*session->packages_, "Main"); !problems.empty()) {
    return fail(2, ui::PackageError(problems).what());
  }

  const auto dataDir = options.dataDir.value_or(sdl::UserFolders::data());
  engine::log().openFile(options.dataDir ? *options.dataDir : sdl::UserFolders::state());
  session->savePath_ = store::SqliteStore::fileIn(dataDir);
  session->lock_ = store::SaveLock::acquire(session->savePath_, problem, saveInUse);
  if (!session->lock_) return fail(1, problem);
  try {
    session->store_ = std::make_unique<store::SqliteStore>(session->savePath_);
  } catch (const std::exception& failure) {
    return fail(1, "cannot open the save " + session->savePath_.string() + ": " + failure.what());
  }
  // A save folder moved away while the game runs gets a new save, under a lock of its own.
  session->store_->setBeforeNewFile([raw = session.get()](std::string& error) {
    auto lock = store::SaveLock::acquire(raw->savePath_, error);
    if (!lock) return false;
    raw->lock_ = std::move(lock);
    return true;
  });
  session->keeper_ = std::make_unique<SaveKeeper>(
      *session->store_, dataDir,
      [raw = session.get()]() -> engine::Runtime& { return raw->runtime(); });
  session->keeper_->backUpAtStart();
  if (session->outside_.saveArchive)
    session->archive_ = session->outside_.saveArchive(*session->keeper_);

  if (options.headless) {
    session->manualClock_ = std::make_unique<engine::ManualClock>();
  } else {
    session->clock_ = std::make_unique<engine::RealClock>();
  }
  session->startRuntime();
  return session;
}

GameSession::~GameSession() {
  runtime_.reset();
  archive_.reset();
  keeper_.reset();
  root_.reset();
  store_.reset();  // flushes while the lock is still held
  lock_.reset();
}

void GameSession::startRuntime() {
  // The old game goes first, then its UI root, so the new root never stacks on a dead one.
  runtime_.reset();
  root_.reset();
  toldSetAside_ = false;  // a restart is a start: what its loads set aside is told
  playedUntil_ = 0;
  engine::RuntimeServices services;
  services.clock = manualClock_ ? static_cast<engine::Clock*>(manualClock_.get()) : clock_.get();
  services.outside = outside_;
  services.records = store_.get();
  services.preferences = store_.get();
  services.settings = &settings_;
  services.archive = archive_ ? archive_.get() : keeper_.get();
  // Read once at the start: a restart finds the same assets.
  services.assets = assets_->root();
  services.assetReader = sdl::AssetFile::read;
  services.assetManifest = &assets_->manifest();
  services.seed = options_.seed.value_or(std::random_device{}());
  runtime_ = std::make_unique<engine::Runtime>(services);
  runtime_->addEndOfFrameHook([this] {
    // A fast-forward writes its records now and then, not at every fight.
    if (!simulating_ || runtime_->time() >= nextSimulationCommit_) {
      nextSimulationCommit_ = runtime_->time() + kSimulationCommitEvery;
      commit();
    }
    // From the game time: a fast-forward's quiet spans have no end of frame of their own.
    keeper_->played(runtime_->time() - playedUntil_);
    playedUntil_ = runtime_->time();
  });
  root_ = std::make_unique<ui::Root>(runtime_->resources());
  root_->packages().share(*packages_);  // read and checked once, at the start
  root_->setScreenSize(screenWidth_, screenHeight_);
  root_->attachTo(*runtime_);
  shell::registerScenes(*runtime_);
  runtime_->loadSceneNow(firstScene());
}

std::string GameSession::firstScene() const {
  if (options_.headless) return shell::kMainScene;
  // For measuring and for developers: open the window straight on the main screen.
  const std::string asked = settings_.getString("debug.firstScene");
  if (asked == shell::kMainScene || asked == shell::kFirstScene) return asked;
  if (!asked.empty()) {
    engine::log().warn("settings: debug.firstScene '{}' is no scene; starting on '{}'", asked,
                       shell::kFirstScene);
  }
  return shell::kFirstScene;
}

void GameSession::tellWriteFailure() {
  const std::string& failure = store_->writeFailure();
  if (failure.empty()) {
    toldWriteFailure_ = false;  // writing works again; a new failure is told again
    return;
  }
  if (toldWriteFailure_) return;  // once per failing spell, not once per frame or record
  toldWriteFailure_ = true;
  // The state stays in memory and every later commit tries again.
  const std::string reason = engine::clipped(failure, 160);
  const std::string what =
      store_->writeFailureDiskFull() ? "存档无法写入：磁盘已满，请腾出空间。" : "存档无法写入。";
  runtime_->runLater([what, reason] {
    gameui::InformationBox::Show(what + "进度暂存在内存中，游戏会自动重试。\n原因：" + reason);
  });
}

void GameSession::tellWhatWasSetAside() {
  // At any commit of the run, not only the first: the folder can go at any time.
  if (store_->timesWrittenAnew() > writesAnewTold_) {
    writesAnewTold_ = store_->timesWrittenAnew();
    const std::string anew = fmt::format(
        "存档文件在游戏运行时被移走、删除或替换；当前进度已重新写入 {}。", savePath_.string());
    engine::log().warn("told the player: {}", anew);
    runtime_->runLater([anew] { gameui::InformationBox::Show(anew); });
  }
  if (toldSetAside_) return;
  toldSetAside_ = true;
  std::string text;
  if (const auto& moved = store_->movedAside(); moved && !toldMovedAside_) {
    toldMovedAside_ = true;
    if (store_->movedAsideEmpty()) {
      text +=
          fmt::format("存档文件是空的（0 字节），游戏从头开始；空文件已移至 {}。", moved->string());
    } else {
      text += fmt::format("存档文件已损坏，原文件已移至 {}。", moved->string());
      const auto& saved = store_->salvagedKeys();
      text +=
          saved.empty() ? "没有能读出的记录。" : fmt::format("已救回 {} 条记录。", saved.size());
    }
  }
  const auto& quarantined = store_->quarantinedThisRun();
  for (; quarantinesTold_ < quarantined.size(); ++quarantinesTold_) {
    const std::string& key = quarantined[quarantinesTold_];
    text += fmt::format("\n记录「{}」无法读取，已从头开始；原数据保存在 {} 的 quarantine 表中。",
                        engine::clipped(key, 40), savePath_.string());
  }
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  if (text.empty()) return;
  engine::log().warn("told the player: {}", text);
  runtime_->runLater([text] { gameui::InformationBox::Show(text); });
}

void GameSession::startScene() {
  if (runtime_->frameCount() == 0) runtime_->frame();
}

void GameSession::waitForServices() {
  if (!runtime_->waitForServices(engine::Runtime::kServiceWait))
    engine::log().error("a service gave no answer within {} ms; the frame goes on without it",
                        engine::Runtime::kServiceWait.count());
}

void GameSession::advance(double seconds) {
  // Whole steps, and a last partial one so `advance 0.5` means half a second.
  double left = seconds;
  while (left > 1e-9 && !engine::StopSignals::requested()) {
    const double step = left < kStep ? left : kStep;
    if (manualClock_) manualClock_->advance(step);
    // Every answer owed by the outside world is in before the frame that hears it, so a
    // script with one seed runs the same way every time.
    waitForServices();
    runtime_->frame();
    left -= step;
  }
}

std::uint64_t GameSession::simulate(double seconds, Stepping stepping) {
  return simulate(seconds, stepping, Look{});
}

std::uint64_t GameSession::simulate(double seconds, Stepping stepping, const Look& look) {
  simulating_ = stepping == Stepping::FastForward;
  runtime_->setRecordWritesDeferred(simulating_);
  // Nobody sees a fast-forward but the player's glances.
  root_->setUnseen(simulating_);
  struct Done {
    GameSession& session;
    ~Done() {
      session.simulating_ = false;
      session.root_->setUnseen(false);
      session.runtime_->setRecordWritesDeferred(false);
      session.commit();
    }
  } done_simulating{*this};
  const auto whole = static_cast<std::uint64_t>(std::floor(seconds / kSimulationStep));
  const std::uint64_t before = runtime_->frameCount();
  const std::uint64_t lookFrames =
      look.act ? std::max<std::uint64_t>(
                     1, static_cast<std::uint64_t>(std::llround(look.every / kSimulationStep)))
               : 0;
  std::uint64_t done = 0;
  while (done < whole && !engine::StopSignals::requested()) {
    std::uint64_t most = whole - done - 1;
    if (lookFrames > 0) most = std::min(most, lookFrames - 1 - done % lookFrames);
    const std::uint64_t quiet = stepping == Stepping::FastForward ? quietFrames(most) : 0;
    if (quiet > 0) {
      // Nothing happens in these frames: time moves on in one step, and nothing outside is
      // heard, as no frame polls before the next one.
      const double span = static_cast<double>(quiet) * kSimulationStep;
      if (manualClock_) manualClock_->advance(span);
      runtime_->advanceQuietly(span);
      done += quiet;
    }
    // The frame where something happens is an ordinary one, as frame by frame.
    if (manualClock_) manualClock_->advance(kSimulationStep);
    // As in advance(): the outside world's answers are in before the frame that hears them.
    waitForServices();
    runtime_->frame();
    ++done;
    if (lookFrames > 0 && done % lookFrames == 0) {
      if (look.readsScreen) root_->setUnseen(false);
      look.act();
      root_->setUnseen(simulating_);
    }
  }
  if (const double rest = seconds - static_cast<double>(whole) * kSimulationStep; rest > 1e-9) {
    if (manualClock_) manualClock_->advance(rest);
    runtime_->frame();
  }
  return runtime_->frameCount() - before;
}

void GameSession::commit() {
  runtime_->writeChangedRecords();  // those a fast-forward deferred
  store_->commit();
  tellWriteFailure();
  tellWhatWasSetAside();
}

std::uint64_t GameSession::quietFrames(std::uint64_t most) const {
  // Behaviours made last frame start at the next one; a scene may be waiting to load.
  if (runtime_->sceneLoadPending() || !runtime_->hasScene() ||
      runtime_->scene().hasPendingStarts() || runtime_->laterActionsPending()) {
    return 0;
  }
  std::uint64_t next = most + 1;
  const auto sooner = [&next](std::optional<std::uint64_t> frames) {
    if (frames && *frames < next) next = *frames;
  };
  sooner(runtime_->scheduler().framesToNextDue(kSimulationStep));
  sooner(runtime_->tweens().framesToNextEnd(kSimulationStep));
  sooner(root_->framesToNextEvent(kSimulationStep));
  // Everything up to the frame before the event is quiet.
  return std::min(most, next - 1);
}

void GameSession::loseFocus() {
  runtime_->setFocus(false);
  runtime_->writeChangedRecords();
  store_->flush();
}

bool GameSession::quit() {
  loseFocus();
  if (store_->dirtyCount() == 0 && store_->writeFailure().empty()) return true;
  engine::log().error(
      "the save {} could not be written: {}; this run's progress since the last "
      "save is lost",
      savePath_.string(), store_->writeFailure());
  return false;
}

void GameSession::gainFocus() {
  runtime_->setFocus(true);
}

bool GameSession::setSetting(const std::string& assignment, std::string& error) {
  return SettingRules::assign(settings_, assignment, error);
}

void GameSession::setScreenSize(float width, float height) {
  screenWidth_ = width;
  screenHeight_ = height;
  root_->setScreenSize(width, height);
}

void GameSession::restart() {
  loseFocus();
  startRuntime();
}

}  // namespace app
