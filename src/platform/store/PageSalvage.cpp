#include "platform/store/PageSalvage.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace store {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWalHeaderSize = 32;
constexpr std::size_t kWalFrameHeaderSize = 24;
constexpr unsigned char kInteriorIndex = 2;
constexpr unsigned char kLeafIndex = 10;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// SQLite's variable-length integer; none past the end of `bytes`.
std::optional<std::uint64_t> varint(std::string_view bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= bytes.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7f);
    if (!(byte & 0x80)) return value;
  }
  return value;
}

// One column of a row: text, or a whole number.
struct Column {
  bool isText = false;
  std::string text;
  std::int64_t number = 0;
};

std::optional<std::vector<Column>> decodeRow(std::string_view payload) {
  std::size_t at = 0;
  const auto headerSize = varint(payload, at);
  if (!headerSize || *headerSize > payload.size() || *headerSize < at) return std::nullopt;
  std::vector<std::uint64_t> types;
  while (at < *headerSize) {
    const auto type = varint(payload, at);
    if (!type) return std::nullopt;
    types.push_back(*type);
  }
  if (at != *headerSize) return std::nullopt;
  std::vector<Column> columns;
  for (const std::uint64_t type : types) {
    Column column;
    static constexpr std::size_t kIntegerWidths[] = {0, 1, 2, 3, 4, 6, 8};
    if (type >= 1 && type <= 6) {
      const std::size_t width = kIntegerWidths[type];
      if (at + width > payload.size()) return std::nullopt;
      std::uint64_t value = 0;
      for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(payload[at + i]);
      // Sign-extended from its width.
      const unsigned shift = static_cast<unsigned>(64 - 8 * width);
      column.number = static_cast<std::int64_t>(value << shift) >> shift;
      at += width;
    } else if (type == 8 || type == 9) {
      column.number = type == 9 ? 1 : 0;
    } else if (type >= 13 && type % 2 == 1) {
      const std::uint64_t size = (type - 13) / 2;
      if (size > payload.size() - at) return std::nullopt;
      column.isText = true;
      column.text = std::string(payload.substr(at, size));
      at += size;
    } else {
      return std::nullopt;  // null, real, blob: no column of these tables
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

class PageReader {
 public:
  PageReader(std::string_view database, std::size_t pageSize, std::size_t usable)
      : database_(database), pageSize_(pageSize), usable_(usable) {}

  // The bytes of page `number` (from 1) as the file holds them, or as the log replaces them.
  std::string_view page(std::uint32_t number) const {
    if (const auto logged = logged_.find(number); logged != logged_.end()) return logged->second;
    const std::size_t start = static_cast<std::size_t>(number - 1) * pageSize_;
    if (number == 0 || start >= database_.size()) return {};
    return database_.substr(start, pageSize_);
  }
  std::uint32_t pageCount() const {
    std::uint32_t count =
        static_cast<std::uint32_t>((database_.size() + pageSize_ - 1) / pageSize_);
    if (!logged_.empty()) count = std::max(count, logged_.rbegin()->first);
    return count;
  }
  void replace(std::uint32_t number, std::string_view bytes) { logged_[number] = bytes; }

  // Every row of the index page `number` that can be read whole.
  void rowsOf(std::uint32_t number, const std::function<void(std::vector<Column>)>& row) const {
    const std::string_view bytes = page(number);
    const std::size_t header = number == 1 ? kHeaderSize : 0;
    if (bytes.size() < header + 12) return;
    const auto type = static_cast<unsigned char>(bytes[header]);
    if (type != kLeafIndex && type != kInteriorIndex) return;
    const std::size_t cells = bigEndian(bytes, header + 3, 2);
    const std::size_t pointers = header + (type == kLeafIndex ? 8 : 12);
    for (std::size_t i = 0; i < cells; ++i) {
      if (pointers + 2 * i + 2 > bytes.size()) return;
      std::size_t at = bigEndian(bytes, pointers + 2 * i, 2);
      if (type == kInteriorIndex) at += 4;  // the left child's page number
      if (const auto payload = payloadAt(bytes, at)) {
        if (auto columns = decodeRow(*payload)) row(std::move(*columns));
      }
    }
  }

 private:
  // A cell's payload, its overflow pages followed; none when any of it is missing.
  std::optional<std::string> payloadAt(std::string_view bytes, std::size_t at) const {
    const auto total = varint(bytes, at);
    if (!total || *total > (1u << 30)) return std::nullopt;
    const std::size_t size = *total;
    const std::size_t maxLocal = (usable_ - 12) * 64 / 255 - 23;
    const std::size_t minLocal = (usable_ - 12) * 32 / 255 - 23;
    std::size_t local = size;
    if (size > maxLocal) {
      local = minLocal + (size - minLocal) % (usable_ - 4);
      if (local > maxLocal) local = minLocal;
    }
    if (at + local > bytes.size()) return std::nullopt;
    std::string payload(bytes.substr(at, local));
    if (local == size) return payload;
    if (at + local + 4 > bytes.size()) return std::nullopt;
    std::uint32_t next = bigEndian(bytes, at + local, 4);
    std::set<std::uint32_t> visited;
    while (payload.size() < size) {
      const std::string_view overflow = page(next);
      if (overflow.size() < usable_ || !visited.insert(next).second) return std::nullopt;
      const std::size_t take = std::min(size - payload.size(), usable_ - 4);
      payload.append(overflow.substr(4, take));
      next = bigEndian(overflow, 0, 4);
    }
    return payload;
  }

  std::string_view database_;
  std::size_t pageSize_;
  std::size_t usable_;
  std::map<std::uint32_t, std::string_view> logged_;
};

// The pages on the free list, whose rows are old copies; empty when the list makes no sense.
std::set<std::uint32_t> freePages(const PageReader& pages, std::string_view header) {
  std::set<std::uint32_t> free;
  if (header.size() < kHeaderSize) return free;
  std::uint32_t trunk = bigEndian(header, 32, 4);
  const std::uint32_t count = pages.pageCount();
  while (trunk != 0 && trunk <= count && free.insert(trunk).second) {
    const std::string_view bytes = pages.page(trunk);
    if (bytes.size() < 8) break;
    const std::uint32_t leaves = bigEndian(bytes, 4, 4);
    for (std::uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= bytes.size(); ++i)
      free.insert(bigEndian(bytes, 8 + 4 * i, 4));
    trunk = bigEndian(bytes, 0, 4);
  }
  return free;
}

bool isRecordText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && (text[first] == '{' || text[first] == '[') &&
         nlohmann::json::accept(text);
}

std::size_t validPageSize(std::uint32_t stored) {
  const std::size_t size = stored == 1 ? 65536 : stored;
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0 ? size : 0;
}

PageSalvage::Found readWith(std::string_view database, std::string_view log, std::size_t pageSize,
                            std::size_t reserved) {
  PageReader pages(database, pageSize, pageSize - reserved);
  // The log's pages of its committed transactions, the later over the earlier.
  if (log.size() >= kWalHeaderSize && validPageSize(bigEndian(log, 8, 4)) == pageSize) {
    const std::uint32_t salt1 = bigEndian(log, 16, 4), salt2 = bigEndian(log, 20, 4);
    std::vector<std::pair<std::uint32_t, std::string_view>> uncommitted;
    for (std::size_t at = kWalHeaderSize; at + kWalFrameHeaderSize + pageSize <= log.size();
         at += kWalFrameHeaderSize + pageSize) {
      if (bigEndian(log, at + 8, 4) != salt1 || bigEndian(log, at + 12, 4) != salt2) break;
      uncommitted.emplace_back(bigEndian(log, at, 4),
                               log.substr(at + kWalFrameHeaderSize, pageSize));
      if (bigEndian(log, at + 4, 4) != 0) {  // a commit's last frame
        for (const auto& [number, bytes] : uncommitted)
          pages.replace(number, bytes);
        uncommitted.clear();
      }
    }
  }
  const std::set<std::uint32_t> free = freePages(pages, pages.page(1));
  std::map<std::string, std::string> records;
  std::map<std::string, std::int64_t> preferences;
  for (std::uint32_t number = 1; number <= pages.pageCount(); ++number) {
    if (free.contains(number)) continue;
    pages.rowsOf(number, [&](std::vector<Column> row) {
      if (row.size() != 2 || !row[0].isText) return;
      if (row[1].isText && isRecordText(row[1].text)) {
        records.emplace(std::move(row[0].text), std::move(row[1].text));
      } else if (!row[1].isText) {
        preferences.emplace(std::move(row[0].text), row[1].number);
      }
    });
  }
  return {{records.begin(), records.end()}, {preferences.begin(), preferences.end()}};
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

PageSalvage::Found PageSalvage::read(const fs::path& file) {
  fs::path log = file;
  log += "-wal";
  return read(readAll(file), readAll(log));
}

PageSalvage::Found PageSalvage::read(const std::string& database, const std::string& log) {
  // Whichever page size and space reserved at a page's end read the most records: the
  // header's own may be the damaged bytes. They are tried first, and kept on a tie.
  const bool header = database.size() >= kHeaderSize;
  const std::size_t storedSize = header ? validPageSize(bigEndian(database, 16, 2)) : 0;
  const std::size_t storedReserve = header ? static_cast<unsigned char>(database[20]) : 0;
  std::vector<std::pair<std::size_t, std::size_t>> layouts;  // page size, reserved
  if (storedSize != 0) layouts.emplace_back(storedSize, storedReserve);
  for (std::size_t size = 512; size <= 65536; size *= 2) {
    for (const std::size_t reserved : {storedReserve, std::size_t{0}}) {
      const std::pair<std::size_t, std::size_t> layout(size, reserved);
      // SQLite's least usable page is 480 bytes.
      if (size - reserved >= 480 &&
          std::find(layouts.begin(), layouts.end(), layout) == layouts.end())
        layouts.push_back(layout);
    }
  }
  Found best;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    Found found = readWith(database, log, layouts[i].first, layouts[i].second);
    if (i == 0 || found.records.size() > best.records.size()) best = std::move(found);
  }
  return best;
}

}  // namespace store
