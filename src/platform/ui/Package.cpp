/*
 * Answers lookups in a package's maps, with ids resolved to names first, and measures a
 * transition's length.
 */
#include "platform/ui/Package.h"

#include <algorithm>

namespace ui {

double TransitionSpec::duration() const {
  double end = 0;
  for (const auto& track : tracks) {
    // Keys need no order: times 0.2, 1.5 and 0.8 give 1.5, and no keys give 0.
    for (const auto& key : track.keys)
      end = std::max(end, key.time);
  }
  return end;
}

const PackageItem* Package::item(const std::string& itemName) const {
  const auto found = items.find(itemName);
  // The pointer refers into items and lasts while that entry does.
  return found == items.end() ? nullptr : &found->second;
}

const PackageItem* Package::itemById(const std::string& itemId) const {
  const auto found = itemNamesById.find(itemId);
  return found == itemNamesById.end() ? nullptr : item(found->second);
}

std::optional<std::filesystem::path> Package::imageFile(const std::string& imageName) const {
  const auto found = imageFiles.find(imageName);
  if (found == imageFiles.end()) return std::nullopt;
  return found->second;
}

std::optional<std::filesystem::path> Package::imageFileById(const std::string& imageId) const {
  const auto found = imageNamesById.find(imageId);
  if (found == imageNamesById.end()) return std::nullopt;
  // An id whose image has no file still gives nothing.
  return imageFile(found->second);
}

}  // namespace ui
