#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/draw/LruCache.h"
#include "platform/draw/PictureSizes.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/Texture.h"
#include "platform/ui/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {

struct ImageKey {
  std::string file;  // UTF-8 path
  ui::SizeI size;    // SVGs are rendered at this size; bitmaps keep theirs and scale when drawn
  bool grey = false;
  // A copy of the picture stretched to `drawn` and multiplied by `tint` (its alpha aside), as
  // the software renderer would draw it there: none when `drawn` is empty.
  ui::SizeI drawn{};
  ui::Color tint{255, 255, 255, 255};

  bool operator==(const ImageKey&) const = default;
  // The key of the picture itself, for a copy's key.
  ImageKey picture() const { return {file, size, grey}; }
};

struct ImageKeyHash {
  std::size_t operator()(const ImageKey& key) const {
    std::size_t hash = std::hash<std::string>()(key.file);
    hash = hash * 31 + std::hash<int>()(key.size.width);
    hash = hash * 31 + std::hash<int>()(key.size.height);
    hash = hash * 31 + std::hash<int>()(key.drawn.width);
    hash = hash * 31 + std::hash<int>()(key.drawn.height);
    hash = hash * 31 + ((std::size_t{key.tint.r} << 16) | (key.tint.g << 8) | key.tint.b);
    return hash * 31 + (key.grey ? 1 : 0);
  }
};

// Pictures (PNG, SVG) of one renderer as textures: an SVG rendered at the size
// it is shown (crisp at any scale), a greyscale variant for greyed widgets.
class ImageCache final : public draw::PictureSizes {
 public:
  using Cache = draw::LruCache<ImageKey, std::shared_ptr<Texture>, ImageKeyHash>;

  static constexpr Cache::Limits kLimits{256, std::size_t{32} << 20};
  // Pictures kept although no frame shows them, for a window that opens again soon.
  static constexpr std::size_t kSpareBytes = std::size_t{4} << 20;
  // Threads besides the caller that prefetch() reads pictures on.
  static constexpr std::size_t kPrefetchThreads = 3;

  explicit ImageCache(SDL_Renderer* renderer, Cache::Limits limits = kLimits);

  // The key a picture drawn at `size` is cached under (a bitmap's size is its own).
  // Files are named by their UTF-8 paths, as the frame's draw commands keep them.
  static ImageKey keyFor(const std::string& file, ui::SizeI size, bool grey);

  // The picture to draw at `size` pixels (0 x 0: its own size); null (logged once) when
  // the file is missing or unreadable.
  std::shared_ptr<Texture> get(const std::string& file, ui::SizeI size, bool grey = false);
  std::shared_ptr<Texture> get(const std::filesystem::path& file, ui::SizeI size,
                               bool grey = false) {
    return get(file.native(), size, grey);
  }
  // Reads the pictures of `keys` that are not cached yet side by side on a few threads
  // (the first frame of a screen needs dozens of SVGs rasterised); get() then finds them.
  void prefetch(const std::vector<ImageKey>& keys);
  // The picture of `key` (get() gave it) stretched to `drawn` and multiplied by `tint`'s
  // colour, made by the software renderer's own stretch and tint, so that a picture drawn the
  // same way frame after frame is stretched and tinted once, then copied. Made the second
  // time it is asked for: a size an animation passes through is drawn as it is. Null when
  // there is none (yet), or the renderer stretches and tints at no cost (a GPU's).
  std::shared_ptr<Texture> variant(const ImageKey& key, const Texture& picture, ui::SizeI drawn,
                                   ui::Color tint);
  // The picture's own size (an SVG's declared size), for widgets sized by their content.
  std::optional<ui::SizeI> naturalSize(const std::string& file) override;
  std::optional<ui::SizeI> naturalSize(const std::filesystem::path& file) {
    return naturalSize(file.native());
  }

  // The picture cached for drawing `file` at `size`, without reading it or making it recent;
  // null when it is not cached.
  const Texture* cached(const std::string& file, ui::SizeI size, bool grey) const;
  std::optional<ui::RectI> shownAtOwnSize(const std::string& file, ui::SizeI size, bool grey,
                                          const ui::Rect& dest) const override;
  bool opaque(const std::string& file, ui::SizeI size, bool grey) const override;

  Cache::Stats stats() const { return cache_.stats(); }
  void clear() { cache_.clear(); }
  // Releases the pictures `onScreen` refuses beyond kSpareBytes, least recently drawn first.
  template <class OnScreen>
  std::size_t keepOnly(OnScreen onScreen) {
    return cache_.trim(onScreen, kSpareBytes);
  }

  // SVG rasters kept from one launch to the next (none: rasterised at every launch).
  void setRasterCache(std::shared_ptr<RasterCache> rasters) { rasters_ = std::move(rasters); }

  // Reads a picture into a new surface: an SVG at `size` when given, from `rasters` when it
  // kept that raster (and into it when not). Null on failure, `error` set.
  static SDL_Surface* load(const std::filesystem::path& file, ui::SizeI size, std::string& error,
                           RasterCache* rasters = nullptr);
  // Replaces every pixel by its luminance, keeping alpha (32-bit surfaces).
  static void desaturate(SDL_Surface* surface);

 private:
  // Makes the texture of a surface read for `key` and caches it (frees the surface).
  std::shared_ptr<Texture> keep(const ImageKey& key, SDL_Surface* surface);

  std::shared_ptr<Texture> makeVariant(const Texture& picture, ui::SizeI drawn, ui::Color tint);

  // Copies asked for once, not made yet.
  static constexpr std::size_t kVariantsAskedOnce = 256;

  SDL_Renderer* renderer_;
  bool software_;
  Cache cache_;
  std::unordered_set<ImageKey, ImageKeyHash> variantsAskedOnce_;
  std::unordered_map<std::string, ui::SizeI> naturalSizes_;
  std::unordered_set<std::string> failed_;
  std::shared_ptr<RasterCache> rasters_;
};

}  // namespace sdl
