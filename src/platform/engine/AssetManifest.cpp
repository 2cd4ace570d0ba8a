/*
 * Keeps a sorted list of unique paths and answers questions about folders by searching it for a
 * prefix. Parsed text and a directory scan both pass their paths through the constructor, which
 * sets up that order. The binary searches depend on it, and the folder listings then look only at
 * what each matching path has after the folder.
 */
#include "platform/engine/AssetManifest.h"

#include <algorithm>
#include <system_error>

namespace engine {

AssetManifest::AssetManifest(std::vector<std::string> files) : files_(std::move(files)) {
  std::sort(files_.begin(), files_.end());
  files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
}

AssetManifest AssetManifest::parse(std::string_view text) {
  std::vector<std::string> files;
  while (!text.empty()) {
    // A last line without a newline ends at the end of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) files.emplace_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return AssetManifest(std::move(files));
}

std::string AssetManifest::text() const {
  std::string text;
  for (const std::string& file : files_) {
    text += file;
    text += '\n';
  }
  return text;
}

AssetManifest AssetManifest::scan(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // An error while opening or stepping ends the walk, and the entries gathered so far still make a
  // manifest; a folder that cannot be opened gives an empty one.
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    const bool isFolder = entry->is_directory(error);
    if (!isFolder && !entry->is_regular_file(error)) continue;
    const auto relative = entry->path().lexically_relative(folder).generic_u8string();
    std::string file(relative.begin(), relative.end());
    if (isFolder) file += '/';
    // The whole relative path is compared, so only a manifest file directly in the scanned folder
    // is left out.
    if (file != kFileName) files.push_back(std::move(file));
  }
  return AssetManifest(std::move(files));
}

bool AssetManifest::contains(std::string_view file) const {
  return std::binary_search(files_.begin(), files_.end(), file);
}

template <typename Visit>
void AssetManifest::forEachInside(std::string_view folder, Visit visit) const {
  std::string prefix(folder);
  // The slash keeps "Res" from matching "Resource/x". An empty folder gets none, so its prefix
  // matches every path.
  if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
  // Paths sharing a prefix are neighbours in sorted order, so the walk starts at the first match
  // and stops at the first mismatch.
  for (auto file = std::lower_bound(files_.begin(), files_.end(), prefix);
       file != files_.end() && file->starts_with(prefix); ++file) {
    visit(*file, std::string_view(*file).substr(prefix.size()));
  }
}

std::vector<std::string> AssetManifest::filesIn(std::string_view folder) const {
  std::vector<std::string> files;
  forEachInside(folder, [&files](const std::string& file, std::string_view rest) {
    // The folder's own line has nothing after the folder.
    if (!rest.empty() && rest.find('/') == std::string_view::npos) files.push_back(file);
  });
  return files;
}

std::vector<std::string> AssetManifest::foldersIn(std::string_view folder) const {
  std::vector<std::string> folders;
  forEachInside(folder, [&folders](const std::string&, std::string_view rest) {
    // For "Res", the line "Res/b/" leaves "b/" and gives "b" even if that folder is empty, while
    // "Res/a.svg" leaves no slash and is skipped.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return;
    // Sorted paths keep a folder's files together: comparing with the last one is enough.
    if (folders.empty() || folders.back() != rest.substr(0, slash))
      folders.emplace_back(rest.substr(0, slash));
  });
  // "a-b/" sorts before "a/" as paths; as names "a" comes first.
  std::sort(folders.begin(), folders.end());
  return folders;
}

}  // namespace engine
