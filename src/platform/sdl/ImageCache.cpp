#include "platform/sdl/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <thread>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Utf8Path.h"
#include "platform/sdl/AssetFile.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

namespace {

bool isSvg(std::string_view file) {
  if (file.size() < 4) return false;
  std::string extension(file.substr(file.size() - 4));
  // tolower() is undefined for negative values, which bytes of a UTF-8 path can be as plain char,
  // hence the unsigned parameter.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg";
}

// The width and height attributes of an SVG's root element (whole pixels), if it has both.
std::optional<ui::SizeI> declaredSvgSize(const std::string& path) {
  // Through SDL like the picture itself: on a phone it lies inside the package.
  SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
  if (!in) return std::nullopt;
  std::string head(2048, '\0');
  head.resize(SDL_RWread(in, head.data(), 1, head.size()));
  SDL_RWclose(in);
  const std::size_t open = head.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = head.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view root(head.data() + open, close - open);
  const auto attribute = [&root](std::string_view name) -> std::optional<int> {
    for (std::size_t at = root.find(name); at != std::string_view::npos;
         at = root.find(name, at + 1)) {
      // A whole attribute name: " width=" and not "stroke-width=".
      if (root[at - 1] != ' ' && root[at - 1] != '\n' && root[at - 1] != '\t') continue;
      std::size_t value = at + name.size();
      if (value >= root.size() || (root[value] != '"' && root[value] != '\'')) continue;
      ++value;
      int number = 0;
      const auto [end, error] =
          std::from_chars(root.data() + value, root.data() + root.size(), number);
      if (error != std::errc{} || number <= 0) return std::nullopt;
      // Plain numbers or pixels only; other units are left to the rasteriser.
      const std::string_view rest(end, static_cast<std::size_t>(root.data() + root.size() - end));
      if (rest.starts_with('"') || rest.starts_with('\'') || rest.starts_with("px")) return number;
      return std::nullopt;
    }
    return std::nullopt;
  };
  const auto width = attribute("width=");
  const auto height = attribute("height=");
  if (!width || !height) return std::nullopt;
  return ui::SizeI{*width, *height};
}

bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, Cache::Limits limits)
    : renderer_(renderer), software_(drawsInSoftware(renderer)), cache_(limits) {
  IMG_Init(IMG_INIT_PNG);
}

SDL_Surface* ImageCache::load(const std::filesystem::path& file, ui::SizeI size, std::string& error,
                              RasterCache* rasters) {
  const std::string path = engine::utf8(file);
  const bool rasterised = isSvg(path) && size.width > 0 && size.height > 0;
  std::optional<std::string> source;
  SDL_Surface* loaded = nullptr;
  if (rasterised) {
    source = AssetFile::read(file);
    if (source && rasters) {
      if (SDL_Surface* kept = rasters->find(*source, size)) return kept;
    }
    if (SDL_RWops* bytes =
            source ? SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()))
                   : nullptr) {
      loaded = IMG_LoadSizedSVG_RW(bytes, size.width, size.height);
      SDL_RWclose(bytes);
    }
  } else {
    loaded = IMG_Load(path.c_str());
  }
  if (!loaded) {
    error = "cannot read image " + path + ": " + lastSdlError();
    return nullptr;
  }
  // One pixel layout for everything we touch pixel by pixel.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = "cannot convert image " + path + ": " + lastSdlError();
    return nullptr;
  }
  if (rasterised && rasters) rasters->keep(*source, size, *converted);
  return converted;
}

void ImageCache::desaturate(SDL_Surface* surface) {
  // The loop below reads each pixel as one 32-bit value, so other depths are left as they are.
  if (!surface || surface->format->BytesPerPixel != 4) return;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are found by pitch, since a row may be padded beyond width x 4 bytes.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
      // Pure red (255, 0, 0) gives 76.245 + 0.5, cut to 76.
      const auto grey = static_cast<Uint8>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
      row[x] = SDL_MapRGBA(surface->format, grey, grey, grey, a);
    }
  }
  SDL_UnlockSurface(surface);
}

ImageKey ImageCache::keyFor(const std::string& file, ui::SizeI size, bool grey) {
  ImageKey key{file, isSvg(file) ? size : ui::SizeI{}, grey};
  if (key.size.width <= 0 || key.size.height <= 0) key.size = {};
  return key;
}

std::shared_ptr<Texture> ImageCache::get(const std::string& file, ui::SizeI size, bool grey) {
  const ImageKey key = keyFor(file, size, grey);
  if (auto* found = cache_.find(key)) return *found;
  if (failed_.contains(key.file)) return nullptr;

  std::string error;
  SDL_Surface* surface = load(file, key.size, error, rasters_.get());
  if (!surface) {
    failed_.insert(key.file);
    engine::log().error("{}", error);
    return nullptr;
  }
  if (grey) desaturate(surface);
  return keep(key, surface);
}

const Texture* ImageCache::cached(const std::string& file, ui::SizeI size, bool grey) const {
  const std::shared_ptr<Texture>* found = cache_.peek(keyFor(file, size, grey));
  return found ? found->get() : nullptr;
}

std::optional<ui::RectI> ImageCache::shownAtOwnSize(const std::string& file, ui::SizeI size,
                                                    bool grey, const ui::Rect& dest) const {
  const Texture* picture = cached(file, size, grey);
  if (!picture) return std::nullopt;
  const ui::SizeI own = picture->size();
  if (!withinAPixel(dest, static_cast<float>(own.width), static_cast<float>(own.height))) {
    return std::nullopt;
  }
  return picture->placedAt({0, 0, own.width, own.height}, dest.x, dest.y).dest;
}

bool ImageCache::opaque(const std::string& file, ui::SizeI size, bool grey) const {
  const Texture* picture = cached(file, size, grey);
  return picture && picture->opaque();
}

std::shared_ptr<Texture> ImageCache::keep(const ImageKey& key, SDL_Surface* surface) {
  if (key.size == ui::SizeI{}) naturalSizes_[key.file] = {surface->w, surface->h};
  // Pictures are drawn in boxes with see-through margins (the fight's slash); a text's box
  // is tight already.
  std::shared_ptr<Texture> texture = Texture::fromSurface(renderer_, surface, true);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  return cache_.insert(key, texture, texture->bytes());
}

std::shared_ptr<Texture> ImageCache::variant(const ImageKey& key, const Texture& picture,
                                             ui::SizeI drawn, ui::Color tint) {
  if (!software_ || drawn.width <= 0 || drawn.height <= 0) return nullptr;
  ImageKey copy = key.picture();
  copy.drawn = drawn;
  copy.tint = {tint.r, tint.g, tint.b, 255};  // the alpha is applied when the copy is drawn
  if (auto* found = cache_.find(copy)) return *found;
  if (variantsAskedOnce_.insert(copy).second) {
    if (variantsAskedOnce_.size() > kVariantsAskedOnce) {
      variantsAskedOnce_.clear();
      variantsAskedOnce_.insert(copy);
    }
    return nullptr;
  }
  variantsAskedOnce_.erase(copy);
  std::shared_ptr<Texture> made = makeVariant(picture, drawn, copy.tint);
  if (!made) return nullptr;
  return cache_.insert(copy, made, made->bytes());
}

std::shared_ptr<Texture> ImageCache::makeVariant(const Texture& picture, ui::SizeI drawn,
                                                 ui::Color tint) {
  SDL_Texture* source = picture.handle();
  Uint32 format = 0;
  SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, drawn.width, drawn.height);
  if (!target) {
    engine::log().warn("cannot make a {}x{} copy of a picture: {}", drawn.width, drawn.height,
                       lastSdlError());
    return nullptr;
  }
  // Another target loses the clip in force; it is given back after.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, target);
  // Stretched with the filtering it is drawn with and tinted into a copy, which is what
  // SDL's software renderer does on every draw of it before blending the copy.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_RenderCopy(renderer_, source, nullptr, nullptr);
  std::shared_ptr<Texture> made = Texture::fromTarget(renderer_, target, picture.opaque());
  SDL_SetRenderTarget(renderer_, previous);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  return made;
}

// The cache, the failed set and the renderer are used by the calling thread alone, before the
// helpers start and after they are joined.
void ImageCache::prefetch(const std::vector<ImageKey>& keys) {
  std::vector<ImageKey> missing;
  for (const ImageKey& key : keys) {
    if (cache_.contains(key) || failed_.contains(key.file)) continue;
    // Doubles are dropped, or two threads would read the same picture and it would be cached
    // twice.
    if (std::find(missing.begin(), missing.end(), key) == missing.end()) missing.push_back(key);
  }
  if (missing.size() < 2) return;  // get() reads one as fast
  struct Read {
    SDL_Surface* surface = nullptr;
    std::string error;
  };
  std::vector<Read> reads(missing.size());
  // Each index is handed out once, so each thread writes its own elements of `reads`. The vector
  // has its full size beforehand and does not move.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Reading and rasterising touch no renderer: safe off the main thread.
    for (std::size_t i = next++; i < missing.size(); i = next++) {
      reads[i].surface = load(missing[i].file, missing[i].size, reads[i].error, rasters_.get());
      if (reads[i].surface && missing[i].grey) desaturate(reads[i].surface);
    }
  };
  // Ten missing pictures on eight cores give min(3, 9, 7) = 3 helpers. hardware_concurrency() may
  // return 0 when it does not know; max() then leaves 0 helpers instead of wrapping around.
  const std::size_t helpers =
      std::min<std::size_t>({kPrefetchThreads, missing.size() - 1,
                             std::max(1u, std::thread::hardware_concurrency()) - 1});
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < helpers; ++i) {
    threads.emplace_back([&work] {
      work();
      // SDL keeps an error text per thread (a missing file sets one); these threads are not
      // SDL's own, so their share is freed here or never.
      SDL_TLSCleanup();
    });
  }
  // The caller takes pictures too, so the work gets done even with no helpers.
  work();
  for (std::thread& thread : threads)
    thread.join();
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (!reads[i].surface) {
      failed_.insert(missing[i].file);
      engine::log().error("{}", reads[i].error);
      continue;
    }
    keep(missing[i], reads[i].surface);
  }
}

std::optional<ui::SizeI> ImageCache::naturalSize(const std::string& path) {
  if (auto found = naturalSizes_.find(path); found != naturalSizes_.end()) return found->second;
  if (failed_.contains(path)) return std::nullopt;
  // An SVG declares its size: read it rather than rasterise the picture to learn it.
  if (const auto declared = isSvg(path) ? declaredSvgSize(path) : std::nullopt) {
    naturalSizes_[path] = *declared;
    return declared;
  }
  std::string error;
  SDL_Surface* surface = load(path, {}, error);
  if (!surface) {
    failed_.insert(path);
    engine::log().error("{}", error);
    return std::nullopt;
  }
  const ui::SizeI size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  naturalSizes_[path] = size;
  return size;
}

}  // namespace sdl
