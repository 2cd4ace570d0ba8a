// Before any test runs: no display or sound card is needed, SDL's dummy
// drivers stand in. A caller's own choice (xvfb-run with x11) is kept.
#include <cstdlib>

namespace {

const bool kEnvironmentReady = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LANG", "C.UTF-8", 0);
  return true;
}();

}  // namespace
