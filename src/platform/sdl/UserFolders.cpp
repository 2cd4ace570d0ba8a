/*
 * Resolves four per-user folders, choosing at compile time between XDG variables on a Linux
 * desktop and SDL's preference folder elsewhere. Nothing is cached, so each call reads the
 * environment or asks SDL again. The XDG branch only builds a path and creates no folder.
 */
#include "platform/sdl/UserFolders.h"

#include <SDL.h>

#include <cstdlib>

namespace sdl {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
constexpr bool kHasXdg = true;
#else
constexpr bool kHasXdg = false;
#endif

// $VARIABLE/xiantu when set to an absolute folder (XDG asks to ignore a relative one), else
// ~/<fallback>/xiantu.
std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome) {
  // With XDG_STATE_HOME set to /srv/state the result is /srv/state/xiantu; unset, empty or the
  // relative "state" falls through to HOME.
  if (const char* value = std::getenv(variable);
      value && *value && std::filesystem::path(value).is_absolute()) {
    return std::filesystem::path(value) / "xiantu";
  }
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / fallbackUnderHome / "xiantu";
  return std::filesystem::current_path() / "xiantu";
}

std::filesystem::path preferenceFolder() {
  char* folder = SDL_GetPrefPath("", "xiantu");
  if (!folder) return std::filesystem::current_path() / "xiantu";
  std::filesystem::path result(folder);
  // SDL allocated the string, and the path above holds its own copy of it.
  SDL_free(folder);
  return result;
}

}  // namespace

std::filesystem::path UserFolders::data() {
  return kHasXdg ? xdgFolder("XDG_DATA_HOME", ".local/share") : preferenceFolder();
}

std::filesystem::path UserFolders::state() {
  return kHasXdg ? xdgFolder("XDG_STATE_HOME", ".local/state") : preferenceFolder() / "log";
}

std::filesystem::path UserFolders::config() {
  return kHasXdg ? xdgFolder("XDG_CONFIG_HOME", ".config") : preferenceFolder();
}

std::filesystem::path UserFolders::cache() {
  return kHasXdg ? xdgFolder("XDG_CACHE_HOME", ".cache") : preferenceFolder() / "cache";
}

}  // namespace sdl
