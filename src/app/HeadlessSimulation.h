#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/driver/Driver.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/text/FontLocator.h"

namespace app {

class GameSession;

// Fast-forwards `seconds` of game time on the manual clock and prints one JSON summary line.
int runHeadlessSimulation(GameSession& session, double seconds);
// Plays `seconds` as an attentive player would: one CSV line a simulated minute on stdout,
// and an SVG chart of level and combat power when `plot` is given.
int runAutoplay(GameSession& session, double seconds,
                const std::optional<std::filesystem::path>& plot);
// Whether the chart can be written to `file` (checked before the run); false with the reason.
bool chartFileUsable(const std::filesystem::path& file, std::string& error);
// --export / --import: the save as text, without a game; 2 for a file that is no save export.
int runSaveTransfer(const LaunchOptions& options);
// Runs a driver script ("-" for standard input).
int runScript(GameSession& session, const std::string& script);
// Renders screenshots with the software renderer, no display needed.
Screenshotter screenshotter();
// What a run that ends with its last save failed says on stderr (exit status 1).
inline constexpr const char* kProgressLost =
    "xiantu: the save could not be written; this run's progress is lost\n";
// The setting naming the font file ("font path[#face]"); empty: the system's Chinese face.
inline constexpr const char* kFontSetting = "font";
// Plays in a window until it is closed; `font`: the face the font setting names, when the
// launch looked it up already.
int runDesktop(GameSession& session, const LaunchOptions& options,
               std::optional<sdl::FontFace> font = {});
// What the window's front end is opened with: the session's settings and where the
// rasterised pictures are kept between launches.
sdl::FrontEndOptions frontEndOptions(const GameSession& session, std::optional<sdl::FontFace> font);
// A windowed run that ends without its window (another copy plays on the save, the window
// cannot open): a message box, as a player started from a launcher sees no terminal.
void tellWindowedStartFailure(const std::string& text);

}  // namespace app
