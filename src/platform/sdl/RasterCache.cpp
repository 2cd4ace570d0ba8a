#include "platform/sdl/RasterCache.h"

#include <SDL.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/DebugLog.h"
#include "platform/engine/SafeFile.h"
#include "platform/engine/Utf8Path.h"
#include "platform/sdl/SurfacePtr.h"

namespace sdl {

namespace {

// Bumped when the file layout or the rasteriser's output changes.
constexpr std::uint32_t kFormat = 1;
constexpr std::array<char, 4> kMagic{'X', 'T', 'R', 'C'};

// Written and read as raw memory, so the order and width of the fields are the file layout: 4 + 3
// * 4 + 8 = 24 bytes, with no padding between them.
struct Header {
  std::array<char, 4> magic = kMagic;
  std::uint32_t format = kFormat;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t key = 0;
};

// FNV-1a over the picture's bytes, its size and the format.
std::uint64_t keyOf(std::string_view source, ui::SizeI size) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](const void* data, std::size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < length; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  };
  mix(source.data(), source.size());
  const std::uint32_t extra[] = {static_cast<std::uint32_t>(size.width),
                                 static_cast<std::uint32_t>(size.height), kFormat};
  mix(extra, sizeof extra);
  return hash;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openFile(const std::filesystem::path& path, const char* mode) {
  return File(std::fopen(engine::utf8(path).c_str(), mode));
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t budget)
    : folder_(std::move(folder)), budget_(budget) {}

std::filesystem::path RasterCache::fileFor(std::uint64_t key) const {
  return folder_ / fmt::format("{:016x}.raster", key);
}

SDL_Surface* RasterCache::find(std::string_view source, ui::SizeI size) const {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  const std::uint64_t key = keyOf(source, size);
  const std::filesystem::path path = fileFor(key);
  File file = openFile(path, "rb");
  if (!file) return nullptr;
  Header header;
  if (std::fread(&header, sizeof header, 1, file.get()) != 1 || header.magic != kMagic ||
      header.format != kFormat || header.key != key ||
      header.width != static_cast<std::uint32_t>(size.width) ||
      header.height != static_cast<std::uint32_t>(size.height)) {
    return nullptr;
  }
  SurfacePtr raster(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!raster) return nullptr;
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  for (int y = 0; y < size.height; ++y) {
    auto* pixels = static_cast<unsigned char*>(raster->pixels) + y * raster->pitch;
    // Cut short (a disk that filled up): rasterised anew and kept again.
    if (std::fread(pixels, 1, row, file.get()) != row) return nullptr;
  }
  // Recently used: the last to go when the folder is trimmed.
  std::error_code ignored;
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
  return raster.release();
}

void RasterCache::keep(std::string_view source, ui::SizeI size, const SDL_Surface& raster) {
  if (raster.format->format != SDL_PIXELFORMAT_ARGB8888 || raster.w != size.width ||
      raster.h != size.height) {
    return;
  }
  const std::uint64_t key = keyOf(source, size);
  const std::filesystem::path path = fileFor(key);
  // Written beside it and renamed: a launch that stops half-way leaves no half raster.
  const std::filesystem::path part =
      path.string() +
      fmt::format(".{}.part", std::hash<std::thread::id>()(std::this_thread::get_id()));
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  bool written = false;
  std::string problem;
  const int descriptor = engine::SafeFile::createNew(part, problem);
  File file{descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb")};
  if (descriptor >= 0 && !file) ::close(descriptor);
  if (file) {
    Header header;
    header.width = static_cast<std::uint32_t>(size.width);
    header.height = static_cast<std::uint32_t>(size.height);
    header.key = key;
    written = std::fwrite(&header, sizeof header, 1, file.get()) == 1;
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    for (int y = 0; y < size.height && written; ++y) {
      const auto* pixels = static_cast<const unsigned char*>(raster.pixels) + y * raster.pitch;
      written = std::fwrite(pixels, 1, row, file.get()) == row;
    }
    written = std::fclose(file.release()) == 0 && written;
  }
  if (written) written = engine::SafeFile::replace(part, path, problem);
  const std::lock_guard lock(mutex_);
  if (!written) {
    std::filesystem::remove(part, error);
    if (!toldWriteFailure_) {
      toldWriteFailure_ = true;
      engine::log().warn("pictures cannot be kept in {}; they are drawn anew at every launch",
                         engine::utf8(folder_));
    }
    return;
  }
  if (bytesKept_) {
    *bytesKept_ += sizeof(Header) + static_cast<std::uintmax_t>(size.width) * size.height * 4;
  }
  if (!bytesKept_ || *bytesKept_ > budget_) trimToBudget();
}

// Expects the caller to hold mutex_, as it sets bytesKept_.
void RasterCache::trimToBudget() {
  struct Kept {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    std::uintmax_t bytes;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() != ".raster") continue;
    std::error_code unreadable;
    const std::uintmax_t bytes = entry.file_size(unreadable);
    const auto used = entry.last_write_time(unreadable);
    if (unreadable) continue;
    kept.push_back({entry.path(), used, bytes});
    total += bytes;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  // Oldest first, until the rest fits: files of 30, 20 and 20 MiB under a 64 MiB budget lose just
  // the oldest, leaving 40. A file that cannot be removed stays in the total.
  for (const Kept& oldest : kept) {
    if (total <= budget_) break;
    if (std::filesystem::remove(oldest.path, error)) total -= oldest.bytes;
  }
  bytesKept_ = total;
}

}  // namespace sdl
