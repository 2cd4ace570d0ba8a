#include "platform/text/MappedFile.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define XIANTU_HAS_MMAP 1
#endif

namespace text {

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& file) {
#ifdef XIANTU_HAS_MMAP
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  void* data = MAP_FAILED;
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
    data = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE,
                  descriptor, 0);
  }
  ::close(descriptor);  // the mapping stays without it
  if (data == MAP_FAILED) return nullptr;
  // Read here and there (a font's glyphs): pages around a read are not read ahead.
  ::madvise(data, static_cast<std::size_t>(status.st_size), MADV_RANDOM);
  return std::unique_ptr<MappedFile>(
      new MappedFile(data, static_cast<std::size_t>(status.st_size)));
#else
  (void)file;
  return nullptr;
#endif
}

void MappedFile::releaseReadPages() const {
#ifdef XIANTU_HAS_MMAP
  ::madvise(data_, size_, MADV_DONTNEED);
#endif
}

MappedFile::~MappedFile() {
#ifdef XIANTU_HAS_MMAP
  ::munmap(data_, size_);
#endif
}

}  // namespace text
