/*
 * Decodes PNG screenshots with SDL_image and compares them pixel by pixel. Both comparisons load
 * their files through loadRgba, so pixelAt can count on four bytes per pixel. compare judges a
 * whole picture: it returns early in update mode or when the pictures cannot be compared, and
 * otherwise builds a diff image during the scan but saves it only when too many pixels changed.
 * differingPixels scans one rectangle and returns the bare count, leaving the verdict to its
 * caller.
 */
#include "support/ReferenceImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace testing_support {

namespace {

// Lets unique_ptr release surfaces through SDL, so the early returns below need no cleanup of
// their own.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The PNG as 8-bit RGBA rows, whatever its own pixel format.
Surface loadRgba(const std::filesystem::path& file, std::string& error) {
  Surface loaded{IMG_Load(file.c_str())};
  if (!loaded) {
    error = fmt::format("cannot read {}: {}", file.string(), IMG_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, so channel indices 0
  // to 3 can be used directly. If the conversion fails, the null surface is returned with the
  // error set.
  Surface rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
  if (!rgba) error = fmt::format("cannot convert {}: {}", file.string(), SDL_GetError());
  return rgba;
}

// Steps rows by pitch, which is in bytes and may exceed the width times 4 because of padding. With
// a pitch of 400, pixel (3, 2) starts at byte 812. Callers must keep x and y inside the surface.
std::uint8_t* pixelAt(SDL_Surface* surface, int x, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
}

}  // namespace

std::filesystem::path ReferenceImage::referenceFolder() {
  return std::filesystem::path(XIANTU_SOURCE_DIR) / "tests" / "references";
}

std::filesystem::path ReferenceImage::failureFolder() {
  return std::filesystem::current_path() / "reference-failures";
}

// Only the exact value "1" switches updating on; unset, empty or "true" still compares.
bool ReferenceImage::updating() {
  const char* update = std::getenv("XIANTU_UPDATE_REFERENCES");
  return update && std::string(update) == "1";
}

std::string ReferenceImage::compare(const std::filesystem::path& shot, const std::string& name) {
  const std::filesystem::path reference = referenceFolder() / name;
  // Comes before the existence check, so that the first reference of a new screen can be written
  // too.
  if (updating()) {
    std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    return {};
  }
  if (!std::filesystem::exists(reference)) {
    return fmt::format("no reference {}: run scripts/update-references and look at it",
                       reference.string());
  }
  std::string error;
  Surface expected = loadRgba(reference, error);
  // The shot is loaded only after the reference was, so one null check covers both and the error
  // names the file that failed.
  Surface actual = expected ? loadRgba(shot, error) : nullptr;
  if (!actual) return error;
  // The scan uses the reference's size to index both pictures, so unequal sizes must end here.
  if (expected->w != actual->w || expected->h != actual->h) {
    return fmt::format("{} is {}x{}, the reference {}x{}", name, actual->w, actual->h, expected->w,
                       expected->h);
  }
  Surface diff{
      SDL_CreateRGBSurfaceWithFormat(0, expected->w, expected->h, 32, SDL_PIXELFORMAT_RGBA32)};
  long changed = 0;
  for (int y = 0; y < expected->h; ++y) {
    for (int x = 0; x < expected->w; ++x) {
      const std::uint8_t* want = pixelAt(expected.get(), x, y);
      const std::uint8_t* got = pixelAt(actual.get(), x, y);
      // The worst of the four channels decides, alpha included: 100 against 124 is within the
      // tolerance of 24, 100 against 125 is not.
      int worst = 0;
      for (int channel = 0; channel < 4; ++channel)
        worst = std::max(worst, std::abs(int(want[channel]) - int(got[channel])));
      std::uint8_t* out = pixelAt(diff.get(), x, y);
      const bool off = worst > kChannelTolerance;
      changed += off ? 1 : 0;
      for (int channel = 0; channel < 3; ++channel)
        out[channel] =
            off ? (channel == 0 ? 255 : 0) : static_cast<std::uint8_t>(want[channel] / 4);
      out[3] = 255;
    }
  }
  // A shot of 1000 by 1000 pixels passes with 1999 changed pixels and fails with 2001.
  const long total = long(expected->w) * expected->h;
  if (double(changed) <= kChangedPixelShare * double(total)) return {};
  std::filesystem::create_directories(failureFolder());
  // Only the bare name is kept: "main.png" leads to "main.actual.png" and "main.diff.png", which
  // replace those of an earlier failure.
  const std::filesystem::path stem = failureFolder() / std::filesystem::path(name).stem();
  const std::filesystem::path actualCopy = stem.string() + ".actual.png";
  const std::filesystem::path diffFile = stem.string() + ".diff.png";
  std::filesystem::copy_file(shot, actualCopy, std::filesystem::copy_options::overwrite_existing);
  IMG_SavePNG(diff.get(), diffFile.c_str());
  return fmt::format(
      "{} differs from its reference in {} of {} pixels ({:.2f} %, {:.2f} % allowed); "
      "shot {}, diff {}",
      name, changed, total, 100.0 * double(changed) / double(total), 100.0 * kChangedPixelShare,
      actualCopy.string(), diffFile.string());
}

long ReferenceImage::differingPixels(const std::filesystem::path& first,
                                     const std::filesystem::path& second, int x, int y, int width,
                                     int height, int tolerance, std::string& error) {
  Surface a = loadRgba(first, error);
  Surface b = a ? loadRgba(second, error) : nullptr;
  if (!b) return -1;
  long differing = 0;
  // Clips the rectangle to both pictures, so x = -5 with width 20 covers columns 0 to 14. A
  // rectangle entirely outside them gives 0.
  for (int row = std::max(0, y); row < std::min({y + height, a->h, b->h}); ++row) {
    for (int column = std::max(0, x); column < std::min({x + width, a->w, b->w}); ++column) {
      const std::uint8_t* one = pixelAt(a.get(), column, row);
      const std::uint8_t* other = pixelAt(b.get(), column, row);
      // Alpha is left out here, unlike in compare, and the break counts a pixel once however many
      // channels differ.
      for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(int(one[channel]) - int(other[channel])) > tolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  return differing;
}

}  // namespace testing_support
