#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/PackageItem.h"

namespace ui {

// A loaded UI package: its component items and its images. Items are addressed by
// name or by URL "ui://<package id><item id>"; images are the files images/<name>.svg|png,
// by name ("ui://Main/凡阶") or by the id the package gives them.
class Package {
 public:
  std::string name;
  std::string id;
  std::filesystem::path folder;
  std::vector<std::string> dependencies;
  std::map<std::string, PackageItem> items;                 // by item name
  std::map<std::string, std::string> itemNamesById;         // item id -> item name
  std::map<std::string, std::string> imageNamesById;        // image id -> image name
  std::map<std::string, std::filesystem::path> imageFiles;  // image name -> its file

  const PackageItem* item(const std::string& itemName) const;
  const PackageItem* itemById(const std::string& itemId) const;
  std::string urlOf(const PackageItem& item) const { return "ui://" + id + item.id; }
  // The file of an image item; none when the package has no file for that name.
  std::optional<std::filesystem::path> imageFile(const std::string& imageName) const;
  std::optional<std::filesystem::path> imageFileById(const std::string& imageId) const;
};

}  // namespace ui
