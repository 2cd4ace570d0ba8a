#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontLocator.h"
#include "platform/text/MappedFile.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/Geometry.h"

struct _TTF_Font;
using TTF_Font = _TTF_Font;

namespace sdl {

// Text broken into lines, with the size it takes when drawn.
struct TextBlock {
  std::vector<std::string> lines;
  std::vector<int> lineWidths;
  int lineHeight = 0;  // distance between baselines
  ui::SizeI size;
};

// The game's one font face, opened at every size and style it is drawn in.
class Font {
 public:
  // Opens `face` (checking it can be read); empty and `error` set when it cannot.
  static std::unique_ptr<Font> open(const text::FontFace& face, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const text::FontFace& face() const { return face_; }
  // The first screen read the face's tables (copied where they are used) and its glyphs:
  // what it read of the file need not stay in memory.
  void releaseReadPages() const {
    if (mapped_) mapped_->releaseReadPages();
  }
  // The font set to `style`, until the next call sets it to another.
  TTF_Font* handle(const text::TextStyle& style);

  int lineHeight(const text::TextStyle& style);
  int lineWidth(std::string_view line, const text::TextStyle& style);
  // Lines of `text` broken at its newlines and, when `wrapWidth` > 0, to fit that width.
  TextBlock layout(std::string_view text, const text::TextStyle& style, int wrapWidth);

 private:
  explicit Font(text::FontFace face) : face_(std::move(face)) {}

  text::FontFace face_;
  std::unique_ptr<text::MappedFile> mapped_;  // the face's bytes, read by the handle
  TTF_Font* handle_ = nullptr;
  int size_ = 0;
  bool bold_ = false;
  int outline_ = 0;
};

}  // namespace sdl
