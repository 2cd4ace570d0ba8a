#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The game's settings: assets/settings.json, overridden by the player's
// settings file, overridden by --set key=value. Keys are dotted paths
// ("ads.appKey") of names made of letters, digits, '_' and '-'; every part but the
// last names a group (an object). Values of keys listed under "secrets" are never logged.
class Settings {
 public:
  Settings() = default;

  // Layers a JSON file over what is there; a missing file is fine, a broken one
  // is an error naming the file.
  bool mergeFile(const std::filesystem::path& file, std::string* error);
  // Layers JSON text over what is there; errors name `source`.
  bool mergeText(const std::string& text, const std::string& source, std::string* error);
  // A malformed key, or one that runs through a value that is not a group, is refused.
  bool set(const std::string& key, nlohmann::json value, std::string* error = nullptr);

  // Why `key` is no settings key, or empty when it is one.
  static std::string keyProblem(const std::string& key);

  std::optional<nlohmann::json> find(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  double getNumber(const std::string& key, double fallback) const;
  int getInt(const std::string& key, int fallback) const;
  bool getBool(const std::string& key, bool fallback) const;

  bool isSecret(const std::string& key) const;
  // For the log: the value, or a mask for secrets.
  std::string describe(const std::string& key) const;

 private:
  nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace engine
