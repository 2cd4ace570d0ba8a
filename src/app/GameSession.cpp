#include "app/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "app/SaveKeeper.h"
#include "platform/engine/DebugLog.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Root.h"
#include "shell/Scenes.h"

namespace app {

namespace {

std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && *value) {
    return std::filesystem::path(value) / "xiantu";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / fallbackUnderHome / "xiantu";
}

}  // namespace

std::filesystem::path defaultStateDir() {
  return xdgFolder("XDG_STATE_HOME", ".local/state");
}

std::unique_ptr<GameSession> GameSession::open(const LaunchOptions& options, std::string* error) {
  std::unique_ptr<GameSession> session(new GameSession());
  session->options_ = options;

  const auto assets = engine::Resources::defaultRoot();
  std::string problem;
  if (!session->settings_.mergeFile(assets / "settings.json", &problem) ||
      !session->settings_.mergeFile(engine::Settings::playerFile(), &problem)) {
    *error = problem;
    return nullptr;
  }
  for (const auto& assignment : options.settingAssignments) {
    if (!session->settings_.mergeAssignment(assignment, &problem)) {
      *error = "--set: " + problem;
      return nullptr;
    }
  }

  const auto dataDir = options.dataDir.value_or(store::SqliteStore::defaultDataDir());
  engine::log().openFile(options.dataDir ? *options.dataDir : defaultStateDir());
  session->savePath_ = store::SqliteStore::fileIn(dataDir);
  try {
    session->store_ = std::make_unique<store::SqliteStore>(session->savePath_);
  } catch (const std::exception& failure) {
    *error = "cannot open the save " + session->savePath_.string() + ": " + failure.what();
    return nullptr;
  }
  session->keeper_ = std::make_unique<SaveKeeper>(
      *session->store_, dataDir,
      [raw = session.get()]() -> engine::Runtime& { return raw->runtime(); });
  session->keeper_->backUpAtStart();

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
  keeper_.reset();
}

void GameSession::startRuntime() {
  // The old game goes first, then its UI root, so the new root never stacks on a dead one.
  runtime_.reset();
  root_.reset();
  engine::RuntimeServices services;
  services.clock = manualClock_ ? static_cast<engine::Clock*>(manualClock_.get()) : clock_.get();
  services.records = store_.get();
  services.preferences = store_.get();
  services.settings = &settings_;
  services.archive = keeper_.get();
  services.seed = options_.seed.value_or(std::random_device{}());
  runtime_ = std::make_unique<engine::Runtime>(services);
  runtime_->addEndOfFrameHook([this] {
    // A fast-forward writes its records now and then, not at every fight.
    if (!simulating_ || runtime_->time() >= nextSimulationCommit_) {
      nextSimulationCommit_ = runtime_->time() + kSimulationCommitEvery;
      store_->commit();
    }
    keeper_->played(runtime_->deltaTime());
  });
  root_ = std::make_unique<ui::Root>(engine::Resources(runtime_->resources().root()));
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

void GameSession::advance(double seconds) {
  // Whole steps, and a last partial one so `advance 0.5` means half a second.
  double left = seconds;
  while (left > 1e-9) {
    const double step = left < kStep ? left : kStep;
    if (manualClock_) manualClock_->advance(step);
    // Every answer owed by the outside world is in before the frame that hears it, so a
    // script with one seed runs the same way every time.
    if (!runtime_->waitForServices(engine::Runtime::kServiceWait))
      engine::log().error("a service gave no answer within {} ms; the frame goes on without it",
                          engine::Runtime::kServiceWait.count());
    runtime_->frame();
    left -= step;
  }
}

std::uint64_t GameSession::simulate(double seconds, Stepping stepping) {
  simulating_ = stepping == Stepping::FastForward;
  struct Done {
    GameSession& session;
    ~Done() {
      session.simulating_ = false;
      session.store_->commit();
    }
  } done_simulating{*this};
  const auto whole = static_cast<std::uint64_t>(std::floor(seconds / kSimulationStep));
  const std::uint64_t before = runtime_->frameCount();
  std::uint64_t done = 0;
  const auto run = [&](std::uint64_t frames) {
    const double span = static_cast<double>(frames) * kSimulationStep;
    if (manualClock_) manualClock_->advance(span);
    runtime_->frame(std::max(span, engine::Runtime::kMaxFrameDelta));
    done += frames;
  };
  while (done < whole) {
    std::uint64_t quiet = 0;
    if (stepping == Stepping::FastForward) quiet = quietFrames(whole - done);
    if (quiet > 0) run(quiet);
    // The frame where something happens is an ordinary one, as frame by frame.
    if (done < whole) run(1);
  }
  if (const double rest = seconds - static_cast<double>(whole) * kSimulationStep; rest > 1e-9) {
    if (manualClock_) manualClock_->advance(rest);
    runtime_->frame();
  }
  return runtime_->frameCount() - before;
}

std::uint64_t GameSession::quietFrames(std::uint64_t most) const {
  // Components made last frame start at the next one; a scene may be waiting to load.
  if (runtime_->sceneLoadPending() || !runtime_->hasScene() ||
      runtime_->scene().hasPendingStarts()) {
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

void GameSession::gainFocus() {
  runtime_->setFocus(true);
}

bool GameSession::setSetting(const std::string& assignment, std::string& error) {
  return settings_.mergeAssignment(assignment, &error);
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
