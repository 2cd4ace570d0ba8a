#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Compares a screenshot with its reference PNG under tests/references. Two renders of
// the same screen differ only by rounding at the edges of glyphs and scaled images, so
// a pixel counts as changed when one of its channels is off by more than
// kChannelTolerance, and a screen as changed when more than kChangedPixelShare of its
// pixels are. On a change the shot and a diff image (changed pixels red over a faded
// copy of the reference) are written to failureFolder().
//
// XIANTU_UPDATE_REFERENCES=1 (scripts/update-references) writes the shot as the new
// reference instead of comparing.
class ReferenceImage {
 public:
  static constexpr int kChannelTolerance = 24;
  static constexpr double kChangedPixelShare = 0.002;

  static std::filesystem::path referenceFolder();
  static std::filesystem::path failureFolder();
  static bool updating();

  // Empty when `shot` matches the reference `name` (or was written as it); otherwise
  // what differs and where the diff image is.
  static std::string compare(const std::filesystem::path& shot, const std::string& name);

  // The pixels of the rectangle (in the shots' pixels) where two shots differ by more than
  // `tolerance` in some channel; -1 with `error` set when a shot cannot be read.
  static long differingPixels(const std::filesystem::path& first,
                              const std::filesystem::path& second, int x, int y, int width,
                              int height, int tolerance, std::string& error);
};

}  // namespace testing_support
