#pragma once

#include <memory>
#include <optional>

#include "app/LaunchOptions.h"
#include "platform/text/FontLocator.h"

namespace app {

class GameSession;

// Plays in the page's canvas, one turn of the window loop per animation frame of the
// browser. The session and the window stay after main returns, for as long as the page:
// the browser owns the loop. Saves reach the browser's storage through the page's file sync
// (web/shell.js) after each frame that committed, and at once when the page is hidden.
int runBrowser(std::unique_ptr<GameSession>& session, const LaunchOptions& options,
               std::optional<text::FontFace> font);

}  // namespace app
