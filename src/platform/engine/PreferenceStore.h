#pragma once

#include <optional>
#include <string>

namespace engine {

// A few integers under string keys, each written to disk at once.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool hasKey(const std::string& key) = 0;
  virtual std::optional<int> getInt(const std::string& key) = 0;
  int getInt(const std::string& key, int fallback) { return getInt(key).value_or(fallback); }
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
};

}  // namespace engine
