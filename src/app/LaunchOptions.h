#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<double> simulateSeconds;
  bool frameByFrame = false;          // --simulate without jumping over quiet frames
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::vector<std::string> settingAssignments;  // --set key=value
  bool debugOverlay = false;
  bool fullscreen = false;
  // With --simulate: play as an attentive player, one CSV line a simulated minute.
  bool autoplay = false;
  std::optional<std::filesystem::path> plotFile;  // with --autoplay: an SVG chart
  // No window and no game: write the save out as text, or replace it by such a text.
  std::optional<std::filesystem::path> exportFile;
  std::optional<std::filesystem::path> importFile;
};

}  // namespace app
