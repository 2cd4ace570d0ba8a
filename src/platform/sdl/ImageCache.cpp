#include "platform/sdl/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"

namespace sdl {

namespace {

std::string utf8(const std::filesystem::path& path) {
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool isSvg(const std::filesystem::path& file) {
  std::string extension = utf8(file.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg";
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, Cache::Limits limits)
    : renderer_(renderer), cache_(limits) {
  IMG_Init(IMG_INIT_PNG);
}

SDL_Surface* ImageCache::load(const std::filesystem::path& file, SizeI size, std::string& error) {
  const std::string path = utf8(file);
  SDL_Surface* loaded = nullptr;
  if (isSvg(file) && size.width > 0 && size.height > 0) {
    if (SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb")) {
      loaded = IMG_LoadSizedSVG_RW(source, size.width, size.height);
      SDL_RWclose(source);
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
  if (!converted) error = "cannot convert image " + path + ": " + lastSdlError();
  return converted;
}

void ImageCache::desaturate(SDL_Surface* surface) {
  if (!surface || surface->format->BytesPerPixel != 4) return;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
      const auto grey = static_cast<Uint8>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
      row[x] = SDL_MapRGBA(surface->format, grey, grey, grey, a);
    }
  }
  SDL_UnlockSurface(surface);
}

ImageKey ImageCache::keyFor(const std::filesystem::path& file, SizeI size, bool grey) {
  ImageKey key{utf8(file), isSvg(file) ? size : SizeI{}, grey};
  if (key.size.width <= 0 || key.size.height <= 0) key.size = {};
  return key;
}

std::shared_ptr<Texture> ImageCache::get(const std::filesystem::path& file, SizeI size, bool grey) {
  const ImageKey key = keyFor(file, size, grey);
  if (auto* found = cache_.find(key)) return *found;
  if (failed_.contains(key.file)) return nullptr;

  std::string error;
  SDL_Surface* surface = load(file, key.size, error);
  if (!surface) {
    failed_.insert(key.file);
    engine::log().error("{}", error);
    return nullptr;
  }
  if (key.size == SizeI{}) naturalSizes_[key.file] = {surface->w, surface->h};
  if (grey) desaturate(surface);
  std::shared_ptr<Texture> texture = Texture::fromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  return cache_.insert(key, texture, texture->bytes());
}

std::optional<SizeI> ImageCache::naturalSize(const std::filesystem::path& file) {
  const std::string path = utf8(file);
  if (auto found = naturalSizes_.find(path); found != naturalSizes_.end()) return found->second;
  if (failed_.contains(path)) return std::nullopt;
  std::string error;
  SDL_Surface* surface = load(file, {}, error);
  if (!surface) {
    failed_.insert(path);
    engine::log().error("{}", error);
    return std::nullopt;
  }
  const SizeI size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  naturalSizes_[path] = size;
  return size;
}

}  // namespace sdl
