#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sdl/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {

// A picture kept as its parts that are not wholly transparent, a run of equal rows kept as a
// few of them: a translucent panel is mostly one row again and again, an outline mostly
// nothing. Drawn at its own size at whole pixels, it leaves the very pixels the whole picture
// would (a wholly transparent pixel leaves what is under it), in a fraction of the memory.
class SparsePicture {
 public:
  // Rows a run of equal rows keeps; the run draws them again down to its end.
  static constexpr int kRunRows = 32;
  // Wholly transparent columns at least this wide part a band into pieces.
  static constexpr int kGapColumns = 8;

  struct Piece {
    std::shared_ptr<Texture> texture;
    ui::SizeI at;  // its top-left corner in the picture
    int rows = 0;  // rows of the picture it covers: its texture's, or its run's
  };

  // The parts of an ARGB8888 surface (left to the caller); null when a texture cannot be made.
  static std::unique_ptr<SparsePicture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

  ui::SizeI size() const { return size_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  std::size_t bytes() const;

 private:
  explicit SparsePicture(ui::SizeI size) : size_(size) {}

  ui::SizeI size_;
  std::vector<Piece> pieces_;
};

}  // namespace sdl
