#include "platform/sdl/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/engine/DebugLog.h"
#include "platform/engine/Utf8Path.h"
#include "platform/sdl/SdlError.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/MappedFile.h"

namespace sdl {

std::unique_ptr<Font> Font::open(const text::FontFace& face, std::string& error) {
  if (TTF_Init() != 0) {
    error = "SDL_ttf cannot start: " + lastSdlError();
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font(face));
  if (!font->handle(text::TextStyle{})) {
    error = "cannot open font " + engine::utf8(face.file) + " (face " + std::to_string(face.index) +
            "): " + lastSdlError();
    return nullptr;
  }
  engine::log().info("font: {} (face {}, {})", engine::utf8(face.file), face.index, face.family);
  return font;
}

Font::~Font() {
  // Closed before TTF_Quit, while the library still runs, and before mapped_ is released, since
  // the handle reads its bytes.
  if (handle_) TTF_CloseFont(handle_);
  TTF_Quit();
}

TTF_Font* Font::handle(const text::TextStyle& style) {
  const int size = std::max(1, style.pixelSize);
  const int outline = std::max(0, style.outline);
  if (!handle_) {
    // Read from memory: through the file, every glyph the text needs is a seek and a read.
    mapped_ = text::MappedFile::open(face_.file);
    SDL_RWops* bytes =
        mapped_ ? SDL_RWFromConstMem(mapped_->data(), static_cast<int>(mapped_->size())) : nullptr;
    handle_ = bytes ? TTF_OpenFontIndexRW(bytes, 1, size, face_.index)
                    : TTF_OpenFontIndex(engine::utf8(face_.file).c_str(), size, face_.index);
    if (!handle_) {
      engine::log().error("cannot open font {} at {} px: {}", engine::utf8(face_.file), size,
                          lastSdlError());
      return nullptr;
    }
    // Light hinting keeps advances proportional, so widths measured at design size scale.
    TTF_SetFontHinting(handle_, TTF_HINTING_LIGHT);
    size_ = size;
  }
  // One face set to each size and style in turn: a face per size would keep the
  // CJK font's tables in memory many times over. Rendered strings are cached, so the
  // glyph cache a change drops is little loss.
  if (size != size_ && TTF_SetFontSize(handle_, size) == 0) size_ = size;
  if (style.bold != bold_) {
    TTF_SetFontStyle(handle_, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    bold_ = style.bold;
  }
  if (outline != outline_) {
    TTF_SetFontOutline(handle_, outline);
    outline_ = outline;
  }
  return handle_;
}

int Font::lineHeight(const text::TextStyle& style) {
  text::TextStyle fill = style;
  fill.outline = 0;
  TTF_Font* font = handle(fill);
  if (!font) return 0;
  return std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
}

int Font::lineWidth(std::string_view line, const text::TextStyle& style) {
  text::TextStyle fill = style;
  fill.outline = 0;
  TTF_Font* font = handle(fill);
  if (!font || line.empty()) return 0;
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font, std::string(line).c_str(), &width, &height) != 0) return 0;
  return width;
}

TextBlock Font::layout(std::string_view text, const text::TextStyle& style, int wrapWidth) {
  TextBlock block;
  block.lineHeight = lineHeight(style);
  const int stroke = 2 * std::max(0, style.outline);
  const auto measure = [&](std::string_view line) { return lineWidth(line, style) + stroke; };
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    std::string_view paragraph = text.substr(
        start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    for (std::string& line : text::LineBreaker::wrap(paragraph, wrapWidth, measure)) {
      block.lineWidths.push_back(line.empty() ? 0 : measure(line));
      block.lines.push_back(std::move(line));
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  int widest = 0;
  for (int width : block.lineWidths)
    widest = std::max(widest, width);
  block.size = {widest, block.lineHeight * static_cast<int>(block.lines.size()) + stroke};
  return block;
}

}  // namespace sdl
