#include "platform/engine/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Utf8Path.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string reason(const fs::path& path, const std::string& what, int code) {
  return utf8(path) + ": " + what + ": " + std::strerror(code);
}

const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

std::string SafeFile::replaceProblem(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? std::string() : reason(path, "cannot be looked at", errno);
  }
  if (S_ISREG(status.st_mode)) return {};
  return utf8(path) + " is " + kindOf(status.st_mode) + ", not a regular file; it is left alone";
}

int SafeFile::openOwned(const fs::path& path, std::string& error) {
  // Non-blocking only for the opening: a pipe in its place would wait for a writer forever.
  const int descriptor =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    const int code = errno;
    error = code == ELOOP ? replaceProblem(path) : reason(path, "cannot be opened", code);
    if (error.empty()) error = reason(path, "cannot be opened", code);
    return -1;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = utf8(path) + " is " + kindOf(status.st_mode) + ", not a regular file; it is left alone";
    ::close(descriptor);
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

int SafeFile::createNew(const fs::path& path, std::string& error) {
  // unlink removes a link itself, never what it points to.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = reason(path, "a leftover cannot be removed", errno);
    return -1;
  }
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) error = reason(path, "cannot be created", errno);
  return descriptor;
}

bool SafeFile::writeAll(int descriptor, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = std::string("writing failed: ") + std::strerror(written < 0 ? errno : ENOSPC);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(descriptor) != 0) {
    error = std::string("syncing to disk failed: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool SafeFile::replace(const fs::path& temporary, const fs::path& target, std::string& error) {
  error = replaceProblem(target);
  if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = reason(target, "cannot be replaced", errno);
  if (error.empty()) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool SafeFile::writeWhole(const fs::path& target, std::string_view bytes, std::string& error,
                          const std::string& temporarySuffix) {
  // Refused before anything is written beside it.
  error = replaceProblem(target);
  if (!error.empty()) return false;
  fs::path temporary = target;
  temporary += temporarySuffix;
  const int descriptor = createNew(temporary, error);
  if (descriptor < 0) return false;
  const bool written = writeAll(descriptor, bytes, error);
  const bool closed = ::close(descriptor) == 0;
  if (!written || !closed) {
    if (written)
      error = reason(temporary, "closing failed", errno);
    else
      error = utf8(temporary) + ": " + error;
    ::unlink(temporary.c_str());
    return false;
  }
  return replace(temporary, target, error);
}

}  // namespace engine
