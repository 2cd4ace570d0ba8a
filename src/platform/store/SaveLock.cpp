#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/engine/SafeFile.h"

namespace store {

namespace {

std::string readHolder(int descriptor) {
  char text[32] = {};
  const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
  if (got <= 0) return {};
  std::string holder(text, static_cast<std::size_t>(got));
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
    holder.pop_back();
  return holder;
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::acquire(const std::filesystem::path& saveFile,
                                            std::string& error, bool* heldElsewhere) {
  if (heldElsewhere) *heldElsewhere = false;
  std::filesystem::path lockFile = saveFile;
  lockFile += ".lock";
  std::error_code folderError;
  if (lockFile.has_parent_path())
    std::filesystem::create_directories(lockFile.parent_path(), folderError);
  std::string problem;
  const int descriptor = engine::SafeFile::openOwned(lockFile, problem);
  if (descriptor < 0) {
    error = "cannot use the lock file: " + problem;
    return nullptr;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    const std::string holder = readHolder(descriptor);
    ::close(descriptor);
    if (cause == EWOULDBLOCK) {
      if (heldElsewhere) *heldElsewhere = true;
      error = "another copy of the game is already playing on the save " + saveFile.string() +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close it first, or choose another save with --data-dir";
    } else {
      error = "cannot lock " + lockFile.string() + ": " + std::strerror(cause);
    }
    return nullptr;
  }
  // Who holds it, for the message the next copy shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(descriptor, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<SaveLock>(new SaveLock(descriptor));
}

SaveLock::~SaveLock() {
  ::close(descriptor_);  // closing releases the lock
}

}  // namespace store
