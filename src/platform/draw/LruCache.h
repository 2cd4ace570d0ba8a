#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace draw {

// A map that keeps the most recently used entries under a count and a byte
// budget, dropping the least recently used first. `cost` gives an entry's bytes.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  struct Limits {
    std::size_t maxEntries = 1024;
    std::size_t maxBytes = std::size_t{64} << 20;
  };
  struct Stats {
    std::uint64_t hits = 0, misses = 0, evictions = 0;
    std::size_t entries = 0, bytes = 0;
  };

  explicit LruCache(Limits limits) : limits_(limits) {
    assert(limits.maxEntries > 0 && "a cache that holds nothing would rebuild every draw");
  }

  // The entry for `key`, now the most recent; null when absent. Counts a hit or a miss.
  Value* find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) {
      ++stats_.misses;
      return nullptr;
    }
    ++stats_.hits;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->value;
  }

  // Whether `key` is held, without counting a hit or a miss or making it recent.
  bool contains(const Key& key) const { return index_.contains(key); }
  // The entry for `key` or null, likewise without counting or making it recent.
  const Value* peek(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->value;
  }

  // Adds (or replaces) the entry, then drops old ones over the limits; the new one always stays.
  Value& insert(const Key& key, Value value, std::size_t bytes) {
    if (auto found = index_.find(key); found != index_.end()) erase(found);
    entries_.push_front(Entry{key, std::move(value), bytes});
    index_.emplace(key, entries_.begin());
    stats_.bytes += bytes;
    while (entries_.size() > 1 &&
           (entries_.size() > limits_.maxEntries || stats_.bytes > limits_.maxBytes)) {
      erase(index_.find(entries_.back().key));
      ++stats_.evictions;
    }
    return entries_.front().value;
  }

  // Drops the entries `keep` refuses, least recently used first, until those left
  // weigh at most `spareBytes` together. Returns how many went.
  template <class Keep>
  std::size_t trim(Keep keep, std::size_t spareBytes) {
    std::size_t spare = 0;
    for (const Entry& entry : entries_) {
      if (!keep(entry.key)) spare += entry.bytes;
    }
    std::size_t dropped = 0;
    auto it = entries_.end();
    while (it != entries_.begin() && spare > spareBytes) {
      --it;
      if (keep(it->key)) continue;
      spare -= it->bytes;
      stats_.bytes -= it->bytes;
      index_.erase(it->key);
      it = entries_.erase(it);
      ++stats_.evictions;
      ++dropped;
    }
    return dropped;
  }

  void clear() {
    index_.clear();
    entries_.clear();
    stats_.bytes = 0;
  }

  Stats stats() const {
    Stats stats = stats_;
    stats.entries = entries_.size();
    return stats;
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t bytes;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void erase(typename std::unordered_map<Key, Iterator, Hash>::iterator found) {
    stats_.bytes -= found->second->bytes;
    entries_.erase(found->second);
    index_.erase(found);
  }

  Limits limits_;
  std::list<Entry> entries_;  // most recent first
  std::unordered_map<Key, Iterator, Hash> index_;
  Stats stats_;
};

}  // namespace draw
