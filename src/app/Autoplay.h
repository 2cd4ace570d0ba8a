#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

class GameSession;

// Plays `seconds` as an attentive player would: one CSV line a simulated minute on stdout,
// and an SVG chart of level and combat power when `plot` is given.
int runAutoplay(GameSession& session, double seconds,
                const std::optional<std::filesystem::path>& plot);
// Whether the chart can be written to `file` (checked before the run); false with the reason.
bool chartFileUsable(const std::filesystem::path& file, std::string& error);

}  // namespace app
