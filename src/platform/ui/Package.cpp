#include "platform/ui/Package.h"

#include <algorithm>

namespace ui {

double TransitionSpec::duration() const {
  double end = 0;
  for (const auto& track : tracks) {
    for (const auto& key : track.keys)
      end = std::max(end, key.time);
  }
  return end;
}

const PackageItem* Package::item(const std::string& itemName) const {
  const auto found = items.find(itemName);
  return found == items.end() ? nullptr : &found->second;
}

const PackageItem* Package::itemById(const std::string& itemId) const {
  const auto found = itemNamesById.find(itemId);
  return found == itemNamesById.end() ? nullptr : item(found->second);
}

std::optional<std::filesystem::path> Package::imageFile(const std::string& imageName) const {
  // Looked up on disk each time: the art may arrive while the package is loaded.
  if (imageName.empty() || imageName.find('/') != std::string::npos) return std::nullopt;
  const auto base =
      folder / "images" / std::filesystem::path(std::u8string(imageName.begin(), imageName.end()));
  std::error_code error;
  for (const char* extension : {".svg", ".png"}) {
    auto candidate = base;
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Package::imageFileById(const std::string& imageId) const {
  const auto found = imageNamesById.find(imageId);
  if (found == imageNamesById.end()) return std::nullopt;
  return imageFile(found->second);
}

}  // namespace ui
