#pragma once

#include <optional>
#include <string>
#include <utility>

#include "framework/RecordJson.h"

namespace engine {
class RecordStore;
}

namespace framework {

// The systems' typed key-value store: each system saves its whole record as
// JSON under its Chinese key, in the current runtime's record store. Writes are
// committed at the end of the frame and made durable by the store's flush.
//
// A stored record that cannot be read back is moved to the store's quarantine
// with the reason, logged, and treated as absent, so its system starts from its
// defaults (a record's default member values are its first-run state). Without
// an attached store nothing is kept: keyExists is false and save does nothing.
class SaveStore {
 public:
  static bool keyExists(const std::string& key);

  template <class T>
  static void save(const std::string& key, const T& value) {
    saveText(key, encodeJsonText(value));
  }

  // The stored record, or T's defaults when it is absent or unreadable.
  template <class T>
  static T load(const std::string& key) {
    std::optional<T> loaded = tryLoad<T>(key);
    if (loaded) return std::move(*loaded);
    return T{};
  }

  // The stored record, or none when it is absent or unreadable (then quarantined). Optional
  // fields the stored record lacks keep their values in `firstRun`.
  template <class T>
  static std::optional<T> tryLoad(const std::string& key, T firstRun = T{}) {
    const std::optional<std::string> text = storedText(key);
    if (!text) return std::nullopt;
    DecodeResult<T> decoded = decode<T>(*text, std::move(firstRun));
    if (!decoded) {
      reject(key, decoded.error);
      return std::nullopt;
    }
    return std::move(decoded.value);
  }

  // A record's JSON text decoded as a load decodes it: what fails here is quarantined at a
  // load, so an import checks its records with it before writing any.
  template <class T>
  static DecodeResult<T> decode(const std::string& text, T firstRun = T{}) {
    return decodeJsonText<T>(text, std::move(firstRun));
  }

  // The JSON text stored under `key`, unsaved writes included.
  static std::optional<std::string> storedText(const std::string& key);
  static void saveText(const std::string& key, const std::string& json);

 private:
  static engine::RecordStore* attachedStore();
  static void reject(const std::string& key, const std::string& reason);
};

}  // namespace framework
