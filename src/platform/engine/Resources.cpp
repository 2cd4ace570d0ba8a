/*
 * Turns asset names without extension into files and reads them. A name is looked up in the
 * manifest, which is settled at construction, and the match is joined to the root for the reader.
 * A file the manifest lacks therefore counts as missing even when it is on disk.
 */
#include "platform/engine/Resources.h"
#include "platform/engine/Utf8Path.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
constexpr std::array kExtensions = {".svg", ".png", ".json", ".ogg", ".wav", ".ttf", ".otf"};

// An empty manifest file still counts as shipped; the folder is scanned just when the reader
// returns nothing.
AssetManifest manifestOf(const std::filesystem::path& root, const AssetReader& reader) {
  const std::string name(AssetManifest::kFileName);
  if (const auto shipped = reader(root / name)) return AssetManifest::parse(*shipped);
  return AssetManifest::scan(root);
}
}  // namespace

// Root and reader are copied, not moved: the arguments are evaluated in no fixed order, and
// manifestOf() needs both intact.
Resources::Resources(std::filesystem::path root, AssetReader reader)
    : Resources(root, manifestOf(root, reader), reader) {}

Resources::Resources(std::filesystem::path root, AssetManifest manifest, AssetReader reader)
    : root_(std::move(root)), manifest_(std::move(manifest)), reader_(std::move(reader)) {}

// The exact path wins, then the extensions in their listed order: with both a.png and a.svg in the
// manifest, "a" gives a.svg.
std::optional<std::string> Resources::fileOf(const std::string& path) const {
  if (manifest_.contains(path)) return path;
  for (const char* extension : kExtensions) {
    std::string candidate = path + extension;
    if (manifest_.contains(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::find(const std::string& path) const {
  const auto file = fileOf(path);
  if (!file) return std::nullopt;
  return root_ / engine::pathFromUtf8(*file);
}

// Just the last extension is cut, so "x/a.b.png" is listed as "a.b". Files that differ by
// extension alone repeat the same name.
std::vector<std::string> Resources::list(const std::string& folder) const {
  std::vector<std::string> names;
  for (const std::string& file : manifest_.filesIn(folder)) {
    const std::string name = file.substr(file.rfind('/') + 1);
    // The stem, as the file system names it: ".hidden" keeps its name.
    const std::size_t dot = name.rfind('.');
    names.push_back(dot == 0 || dot == std::string::npos ? name : name.substr(0, dot));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Resources::folders(const std::string& folder) const {
  return manifest_.foldersIn(folder);
}

std::optional<std::string> Resources::readText(const std::string& path) const {
  const auto file = fileOf(path);
  return file ? readFile(*file) : std::nullopt;
}

std::optional<std::string> Resources::readFile(const std::string& file) const {
  if (!manifest_.contains(file)) return std::nullopt;
  return reader_(root_ / engine::pathFromUtf8(file));
}

// An empty file gives an empty string, not none.
std::optional<std::string> Resources::readLocalFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::filesystem::path Resources::defaultRoot() {
  // A set variable is taken as it stands, without a check that the folder exists.
  if (const char* fromEnvironment = std::getenv("XIANTU_ASSETS")) return fromEnvironment;
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto beside = executable.parent_path() / "assets";
    // The error-code overload makes a missing folder lead to the source tree's assets instead of
    // an exception.
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  return XIANTU_SOURCE_ASSETS;
}

}  // namespace engine
