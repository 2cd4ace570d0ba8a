#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AutoplayCommand.h"
#include "app/DesktopRunner.h"
#include "app/GameSession.h"
#include "app/HeadlessSimulation.h"
#include "app/SaveTransferCommand.h"
#include "app/ScriptFile.h"
#include "app/driver/ScriptCommand.h"
#include "platform/engine/FirstFrame.h"
#include "platform/engine/ParseNumber.h"
#include "platform/engine/Settings.h"
#include "platform/engine/StopSignals.h"
#include "platform/engine/WorkerThread.h"
#include "platform/sdl/MainWindow.h"
#include "platform/sdl/RendererProbe.h"
#include "platform/sdl/VideoStart.h"
#include "platform/text/FontLocator.h"
#include "platform/ui/PackageError.h"

namespace app {

namespace {

// Status 2 also makes run() send the text to stderr, which keeps stdout free for results.
EarlyExit mistake(const std::string& message) {
  return EarlyExit{2, "xiantu: " + message + "\nTry 'xiantu --help' for the options.\n"};
}

template <class Number>
bool parseNumber(const std::string& text, Number& value) {
  const auto* end = text.data() + text.size();
  const auto [parsedTo, error] = engine::parseNumber(text.data(), end, value);
  return !text.empty() && error == std::errc{} && parsedTo == end;
}

}  // namespace

std::string usageText() {
  return "Usage: xiantu [options]\n"
         "  (no options)           play in a window\n"
         "  --headless             run without a window\n"
         "  --simulate SECONDS     with --headless and --data-dir: fast-forward game time on\n"
         "                         the save in DIR (never your own by default), print a JSON\n"
         "                         summary\n"
         "  --autoplay             with --simulate: play as an attentive player, print CSV\n"
         "  --plot FILE.svg        with --autoplay: draw level and combat power over time\n"
         "  --frame-by-frame       with --simulate: run every frame instead of jumping over\n"
         "                         those where nothing happens (the same outcome, slower)\n"
         "  --script FILE|-        with --headless: run a driver script (- reads stdin)\n"
         "  --seed N               make the run repeatable\n"
         "  --data-dir DIR         keep the save and the log in DIR\n"
         "  --set KEY=VALUE        override a setting for this run (KEY: dotted names of\n"
         "                         letters, digits, _ and -, such as ads.fill)\n"
         "  --fullscreen           open the window full screen (F11 switches)\n"
         "  --export FILE          write the save to FILE as JSON and exit\n"
         "  --import FILE          replace the save by an exported FILE and exit\n"
         "  --debug                show the debug overlay\n"
         "  --version              print the version\n"
         "  --help                 print this help\n"
         "\n"
         "Environment:\n"
         "  XIANTU_ASSETS=DIR      read the assets (settings.json, the UI package ui/Main,\n"
         "                         Res/, Fonts/) from DIR instead of the installed ones\n"
         "\n"
         "Exit status: 0 done; 1 the save could not be opened or written; 2 a mistake on the\n"
         "command line, in a script, the settings or the UI package; 128+N stopped by signal N\n"
         "(headless runs save first).\n";
}

std::variant<LaunchOptions, EarlyExit> parseCommandLine(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= arguments.size()) return nullptr;
      (void)what;
      return &arguments[++i];
    };
    if (argument == "--help" || argument == "-h") return EarlyExit{0, usageText()};
    if (argument == "--version")
      return EarlyExit{0, std::string("xiantu ") + XIANTU_VERSION + "\n"};
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--debug") {
      options.debugOverlay = true;
    } else if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else if (argument == "--autoplay") {
      options.autoplay = true;
    } else if (argument == "--plot") {
      const std::string* text = value("FILE");
      // The chart is SVG whatever the name says: a .png holding SVG opens as a broken picture.
      if (!text || text->size() <= 4 || !text->ends_with(".svg"))
        return mistake("--plot needs a file name ending in .svg");
      options.plotFile = *text;
    } else if (argument == "--export" || argument == "--import") {
      const std::string* text = value("FILE");
      if (!text || text->empty()) return mistake(argument + " needs a file name");
      (argument == "--export" ? options.exportFile : options.importFile) = *text;
    } else if (argument == "--simulate") {
      const std::string* text = value("SECONDS");
      double seconds = 0;
      if (!text || !parseNumber(*text, seconds) || !std::isfinite(seconds) || seconds < 0 ||
          seconds > kLongestAdvanceSeconds) {
        return mistake("--simulate needs a number of seconds, 0 up to a week (604800)");
      }
      options.simulateSeconds = seconds;
    } else if (argument == "--frame-by-frame") {
      options.frameByFrame = true;
    } else if (argument == "--script") {
      const std::string* text = value("FILE");
      if (!text) return mistake("--script needs a file name, or - for standard input");
      options.script = *text;
    } else if (argument == "--seed") {
      const std::string* text = value("N");
      std::uint64_t seed = 0;
      if (!text || !parseNumber(*text, seed)) return mistake("--seed needs a whole number");
      options.seed = seed;
    } else if (argument == "--data-dir") {
      const std::string* text = value("DIR");
      if (!text || text->empty()) return mistake("--data-dir needs a folder");
      options.dataDir = *text;
    } else if (argument == "--set") {
      const std::string* text = value("KEY=VALUE");
      if (!text || text->find('=') == std::string::npos) return mistake("--set needs KEY=VALUE");
      if (const std::string problem =
              engine::Settings::keyProblem(text->substr(0, text->find('=')));
          !problem.empty()) {
        return mistake("--set: " + problem);
      }
      options.settingAssignments.push_back(*text);
    } else {
      return mistake("unknown option '" + argument + "'");
    }
  }
  if ((options.simulateSeconds || options.script) && !options.headless) {
    return mistake("--simulate and --script need --headless");
  }
  if (options.frameByFrame && !options.simulateSeconds) {
    return mistake("--frame-by-frame needs --simulate");
  }
  if (options.simulateSeconds && options.script) {
    return mistake("choose either --simulate or --script");
  }
  if (options.autoplay && !options.simulateSeconds) {
    return mistake("--autoplay needs --simulate SECONDS");
  }
  if (options.plotFile && !options.autoplay) return mistake("--plot needs --autoplay");
  // A fast-forward plays on, and saves into, the save it is given: never the player's own
  // by accident.
  if (options.simulateSeconds && !options.dataDir) {
    return mistake(std::string(options.autoplay ? "--autoplay" : "--simulate") +
                   " plays on and saves into a save of its own: name its folder with --data-dir "
                   "DIR (a new folder starts a new game)");
  }
  if (options.exportFile && options.importFile)
    return mistake("choose either --export or --import");
  if ((options.exportFile || options.importFile) &&
      (options.simulateSeconds || options.script || options.fullscreen)) {
    return mistake("--export and --import run alone (with --data-dir at most)");
  }
  return options;
}

namespace {

int runParsed(const LaunchOptions& options, const BuildFront& front) {
  if (options.exportFile || options.importFile) return runSaveTransfer(options);
  // Found before a long run, not after it.
  if (std::string problem; options.plotFile && !chartFileUsable(*options.plotFile, problem)) {
    std::cerr << "xiantu: --plot: " << problem << "\n";
    return 2;
  }
  // Before anything opens: the window too saves and closes on them (SDL leaves its own
  // handlers out where one is installed).
  engine::StopSignals::install();
  if (!options.headless) sdl::MainWindow::prepareEnvironment();
  const bool windowed = !options.headless && !options.simulateSeconds && !options.script;
  // What can wait (the time server's libcurl) waits for the window's first frame.
  if (windowed) engine::FirstFrame::expect();
  std::string error;
  int status = 1;
  bool saveInUse = false;
  std::unique_ptr<GameSession> session;
  std::optional<sdl::VideoStart> video;  // held until the window has closed
  std::optional<text::FontFace> font;
  if (windowed && engine::WorkerThread::kThreads) {
    // The display's connection takes about as long as the game's save, scene and font take
    // to open: they open side by side, video on this thread as its libraries expect.
    auto opening = std::async(std::launch::async, [&] {
      auto opened = GameSession::open(options, &error, &status, &saveInUse, front.outside);
      std::string unused;  // the window looks again and reports it
      if (opened)
        font = text::FontLocator::locate(opened->settings().getString(kFontSetting), unused);
      return opened;
    });
    video.emplace(sdl::WindowOptions{}.title);
    session = opening.get();
  } else {
    if (windowed) video.emplace(sdl::WindowOptions{}.title);
    session = GameSession::open(options, &error, &status, &saveInUse, front.outside);
  }
  if (!session) {
    std::cerr << "xiantu: " << error << "\n";
    if (windowed)
      return tellWindowedStartFailure(saveInUse ? "已有一个仙途在运行" : "仙途无法启动。\n" + error,
                                      status);
    return status;
  }
  if (options.simulateSeconds && options.autoplay)
    status = runAutoplay(*session, *options.simulateSeconds, options.plotFile);
  else if (options.simulateSeconds)
    status = runHeadlessSimulation(*session, *options.simulateSeconds);
  else if (options.script)
    status = runScript(*session, *options.script);
  else if (options.headless)
    status = runHeadlessSimulation(*session, 0);
  else if (front.window)
    status = front.window(session, options, std::move(font));
  else
    status = runDesktop(*session, options, std::move(font));
  if (const int signal = engine::StopSignals::requested(); signal != 0 && status == 0) {
    return 128 + signal;  // saved, then stopped as asked
  }
  return status;
}

}  // namespace

int run(int argc, char** argv, const BuildFront& front) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The window's question to a child of its own (see RendererProbe); not for players.
  if (arguments.size() == 1 && arguments[0] == sdl::RendererProbe::kArgument) {
    return sdl::RendererProbe::run();
  }
  const auto parsed = parseCommandLine(arguments);
  if (const auto* exit = std::get_if<EarlyExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->text;
    return exit->status;
  }
  const auto& options = std::get<LaunchOptions>(parsed);
  const bool windowed = !options.headless && !options.exportFile && !options.importFile;
  // Bad data ends with its message, never with an abort.
  try {
    return runParsed(options, front);
  } catch (const ui::PackageError& failure) {
    std::cerr << "xiantu: the UI package cannot be used:\n" << failure.what() << "\n";
    if (windowed)
      return tellWindowedStartFailure(std::string("仙途无法启动。\n") + failure.what(), 2);
    return 2;
  } catch (const std::exception& failure) {
    std::cerr << "xiantu: stopped by an unexpected error: " << failure.what() << "\n";
    if (windowed)
      return tellWindowedStartFailure(std::string("仙途意外停止。\n") + failure.what(), 1);
    return 1;
  }
}

}  // namespace app
