#include "app/CommandLine.h"

#include <charconv>
#include <iostream>

#include "app/GameSession.h"
#include "app/HeadlessSimulation.h"
#include "platform/sdl/RendererProbe.h"

namespace app {

namespace {

EarlyExit mistake(const std::string& message) {
  return EarlyExit{2, "xiantu: " + message + "\nTry 'xiantu --help' for the options.\n"};
}

template <class Number>
bool parseNumber(const std::string& text, Number& value) {
  const auto* end = text.data() + text.size();
  const auto [parsedTo, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc{} && parsedTo == end;
}

}  // namespace

std::string usageText() {
  return "Usage: xiantu [options]\n"
         "  (no options)           play in a window\n"
         "  --headless             run without a window\n"
         "  --simulate SECONDS     with --headless: fast-forward game time, print a JSON summary\n"
         "  --frame-by-frame       with --simulate: run every frame instead of jumping over\n"
         "                         those where nothing happens (the same outcome, slower)\n"
         "  --script FILE|-        with --headless: run a driver script (- reads stdin)\n"
         "  --seed N               make the run repeatable\n"
         "  --data-dir DIR         keep the save and the log in DIR\n"
         "  --set KEY=VALUE        override a setting for this run\n"
         "  --debug                show the debug overlay\n"
         "  --version              print the version\n"
         "  --help                 print this help\n";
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
    } else if (argument == "--simulate") {
      const std::string* text = value("SECONDS");
      double seconds = 0;
      if (!text || !parseNumber(*text, seconds) || seconds < 0) {
        return mistake("--simulate needs a number of seconds (0 or more)");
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
  return options;
}

int run(int argc, char** argv) {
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
  std::string error;
  auto session = GameSession::open(options, &error);
  if (!session) {
    std::cerr << "xiantu: " << error << "\n";
    return 1;
  }
  if (options.simulateSeconds) return runHeadlessSimulation(*session, *options.simulateSeconds);
  if (options.script) return runScript(*session, *options.script);
  if (options.headless) return runHeadlessSimulation(*session, 0);
  return runDesktop(*session, options);
}

}  // namespace app
