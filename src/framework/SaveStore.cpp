/*
 * Moves record text between the header's typed templates and the current runtime's record store,
 * which is looked up afresh on each call, so no store pointer outlives a change of runtime.
 */
#include "framework/SaveStore.h"

#include <atomic>

#include "platform/engine/DebugLog.h"
#include "platform/engine/RecordStore.h"
#include "platform/engine/Runtime.h"

namespace framework {

engine::RecordStore* SaveStore::attachedStore() {
  // A missing runtime and a runtime without a store both give null, so callers need one check.
  engine::Runtime* runtime = engine::Runtime::currentOrNull();
  return runtime ? runtime->records() : nullptr;
}

bool SaveStore::keyExists(const std::string& key) {
  engine::RecordStore* store = attachedStore();
  return store && store->contains(key);
}

std::optional<std::string> SaveStore::storedText(const std::string& key) {
  engine::RecordStore* store = attachedStore();
  // Reads as an absent record, so tryLoad returns none without calling reject.
  if (!store) return std::nullopt;
  return store->read(key);
}

void SaveStore::saveText(const std::string& key, const std::string& json) {
  engine::RecordStore* store = attachedStore();
  if (!store) {
    // A run without a store (some tests, a broken data folder) keeps nothing; say so once.
    static std::atomic<bool> told{false};
    // exchange returns the old flag, so one caller logs even when several threads race; the flag
    // lasts for the whole process.
    if (!told.exchange(true)) {
      engine::log().warn("no record store attached: record {} and later ones are not kept", key);
    }
    return;
  }
  store->write(key, json);
}

void SaveStore::reject(const std::string& key, const std::string& reason) {
  engine::log().error(
      "record {} could not be read ({}); kept aside in quarantine, starting from defaults", key,
      reason);
  if (engine::RecordStore* store = attachedStore()) store->quarantine(key, reason);
}

}  // namespace framework
