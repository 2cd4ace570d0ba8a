/*
 * The constructor makes the folder and the destructor deletes it with everything in it, so paths
 * handed out are good only while the object lives. The static byte helpers keep no state and
 * replace or return a file's whole content.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temp dir for one test's save files, removed afterwards.
class StoreTestFolder {
 public:
  StoreTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xiantu-store-XXXXXX").string();
    // mkdtemp overwrites the X's in place with the name it picked, so it needs a writable buffer,
    // and the final path is known only afterwards.
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a temp folder " + pattern);
    path_ = pattern;
  }
  StoreTestFolder(const StoreTestFolder&) = delete;
  StoreTestFolder& operator=(const StoreTestFolder&) = delete;
  ~StoreTestFolder() {
    // With an error_code, remove_all reports a failed removal there, where the throwing overload
    // would end the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path saveFile() const { return path_ / "save.db"; }

  static std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};
