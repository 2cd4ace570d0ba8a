#include <emscripten.h>

#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/web/BrowserOutsideWorld.h"
#include "app/web/BrowserRunner.h"

namespace {

// The page hears how a run without a window ended (a driver script's status); a page that
// plays goes on after main returns, and the browser keeps the program alive.
EM_JS(void, xiantu_main_returned, (int status), {
  if (Module.xiantuMainReturned) Module.xiantuMainReturned(status);
});

}  // namespace

// The browser build's program: the same command line, played in the page's canvas.
int main(int argc, char** argv) {
  const int status = app::run(argc, argv, {app::runBrowser, app::browserOutsideWorld()});
  // The page's runtime never exits, so nothing else would write out what is still buffered.
  std::cout.flush();
  std::fflush(nullptr);
  xiantu_main_returned(status);
  return status;
}
