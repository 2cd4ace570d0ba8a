#pragma once

#include <memory>
#include <string>

#include "platform/draw/LruCache.h"
#include "platform/ui/TextMeasurer.h"

namespace sdl {

class Font;

// Measures the toolkit's texts with the font they are drawn in, at their design size
// (widths scale with the content scale: the font is lightly hinted). It shares the font,
// so the root may keep it as long as it likes.
class FontTextMeasurer final : public ui::TextMeasurer {
 public:
  explicit FontTextMeasurer(std::shared_ptr<Font> font) : font_(std::move(font)) {}

  float width(std::string_view utf8, int fontSize, bool bold) const override;
  float lineHeight(int fontSize) const override;

 private:
  struct Key {
    std::string text;
    int fontSize;
    bool bold;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::string>()(key.text) * 31 + static_cast<std::size_t>(key.fontSize) * 2 +
             (key.bold ? 1 : 0);
    }
  };

  std::shared_ptr<Font> font_;
  // Line breaking measures the same pieces again and again.
  mutable draw::LruCache<Key, float, KeyHash> widths_{
      {.maxEntries = 8192, .maxBytes = ~std::size_t{0}}};
};

}  // namespace sdl
