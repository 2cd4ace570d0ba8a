#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace text {

// A file's bytes mapped read-only into memory: reading from it costs no system call, and
// only the pages read take memory, shared with the system's file cache.
class MappedFile {
 public:
  // Empty when the file cannot be mapped (missing, empty, or no mapping on this system).
  static std::unique_ptr<MappedFile> open(const std::filesystem::path& file);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // Gives back the pages read so far: read again, they come back from the system's cache.
  // For bytes read once at the start (a font's tables, copied where they are used).
  void releaseReadPages() const;

  const void* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}

  void* data_;
  std::size_t size_;
};

}  // namespace text
