/*
 * Tests the low byte, so extended corruption codes count as corruption too.
 */
#include "platform/store/SqliteError.h"

#include <sqlite3.h>

namespace store {

bool SqliteError::isCorruption() const {
  const int primary = code_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace store
