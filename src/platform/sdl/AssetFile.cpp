/*
 * Loads a whole file into a string through SDL, or gives none when it cannot be opened or read to
 * its full size.
 */
#include "platform/sdl/AssetFile.h"

#include <SDL.h>

namespace sdl {

std::optional<std::string> AssetFile::read(const std::filesystem::path& file) {
  // SDL expects file names in UTF-8.
  const auto name = file.u8string();
  SDL_RWops* source = SDL_RWFromFile(reinterpret_cast<const char*>(name.c_str()), "rb");
  if (!source) return std::nullopt;
  std::string bytes;
  const Sint64 size = SDL_RWsize(source);
  if (size > 0) bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One read may bring less than asked, so the loop continues from done.
    const std::size_t read = SDL_RWread(source, bytes.data() + done, 1, bytes.size() - done);
    if (read == 0) break;
    done += read;
  }
  SDL_RWclose(source);
  if (done != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace sdl
