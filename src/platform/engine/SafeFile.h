#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Files the game makes or replaces (the save's lock, backups, exports, the window's
// placement, caches) are opened without following a link and replace only a regular file:
// a link planted in their place never carries the game's writes to another file.
class SafeFile {
 public:
  // Why the game may not replace `path`: empty when nothing is there or a regular file is.
  static std::string replaceProblem(const std::filesystem::path& path);

  // Opens or creates a file the game keeps open, for reading and writing. A link, a folder, a
  // device or a pipe in its place is refused. The descriptor, or -1 with the reason.
  static int openOwned(const std::filesystem::path& path, std::string& error);

  // Creates `path` anew for writing (O_EXCL): a leftover of an interrupted write is removed
  // first, a link among them without touching what it points to. -1 with the reason.
  static int createNew(const std::filesystem::path& path, std::string& error);

  // Writes every byte to `descriptor` and syncs it; false with the reason (a full disk).
  static bool writeAll(int descriptor, std::string_view bytes, std::string& error);

  // Renames the finished `temporary` over `target` when `target` may be replaced; the
  // temporary is removed when it may not or renaming fails.
  static bool replace(const std::filesystem::path& temporary, const std::filesystem::path& target,
                      std::string& error);

  // Writes `bytes` as the whole of `target`: into "<target><temporarySuffix>", synced,
  // then renamed over it, so a reader never sees half a file. The target is left as it
  // was when anything fails; false with the reason.
  static bool writeWhole(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error, const std::string& temporarySuffix = ".partial");
};

}  // namespace engine
