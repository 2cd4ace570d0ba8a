#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/ui/Geometry.h"

struct SDL_Surface;

namespace sdl {

// Rasterised SVGs kept on disk from one launch to the next: the main screen's pictures take
// longer to rasterise than everything else the first frame does. A raster is found by the
// picture's own bytes and its size, so an edited picture or another window size is never
// served an old raster. Files are written whole or not at all; the least recently used go
// once the folder holds more than its budget. Safe to use from several threads.
class RasterCache {
 public:
  static constexpr std::uintmax_t kBudgetBytes = std::uintmax_t{64} << 20;

  explicit RasterCache(std::filesystem::path folder, std::uintmax_t budget = kBudgetBytes);

  // The raster of the picture `source` at `size` an earlier launch kept (ARGB8888, the
  // caller's to free), or null.
  SDL_Surface* find(std::string_view source, ui::SizeI size) const;
  // Keeps `raster` (ARGB8888, of `source` at `size`) for the next launch. A folder that
  // cannot be written is told once in the log; the game draws on without it.
  void keep(std::string_view source, ui::SizeI size, const SDL_Surface& raster);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path fileFor(std::uint64_t key) const;
  void trimToBudget();

  std::filesystem::path folder_;
  std::uintmax_t budget_;
  std::mutex mutex_;  // guards the running total and the trimming
  std::optional<std::uintmax_t> bytesKept_;
  bool toldWriteFailure_ = false;
};

}  // namespace sdl
