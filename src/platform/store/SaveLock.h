#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace store {

// One game per save: an exclusive lock on "<save>.lock" held for the life of the object.
// The operating system drops it when the process ends, however it ends, so a killed
// game never leaves a stale lock behind.
class SaveLock {
 public:
  // The lock, or none with the reason (another copy holds it, or the file cannot be made);
  // `heldElsewhere` tells the first from the second.
  static std::unique_ptr<SaveLock> acquire(const std::filesystem::path& saveFile,
                                           std::string& error, bool* heldElsewhere = nullptr);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  explicit SaveLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace store
