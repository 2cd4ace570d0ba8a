#pragma once

#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/text/FontLocator.h"

namespace app {

class GameSession;

// The setting naming the font file ("font path[#face]"); empty: the system's Chinese face.
inline constexpr const char* kFontSetting = "font";
// Plays in a window until it is closed; `font`: the face the font setting names, when the
// launch looked it up already.
int runDesktop(GameSession& session, const LaunchOptions& options,
               std::optional<text::FontFace> font = {});
// A windowed run that ends without its window (another copy plays on the save, the window
// cannot open): a message box, as a player started from a launcher sees no terminal. The
// exit status: `status`, or 128+N when stop signal N ended the box.
int tellWindowedStartFailure(const std::string& text, int status);
// What the window's front end is opened with: the session's settings and where the
// rasterised pictures are kept between launches.
sdl::FrontEndOptions frontEndOptions(const GameSession& session,
                                     std::optional<text::FontFace> font);

}  // namespace app
