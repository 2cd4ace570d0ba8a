#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::utf8 {

// Length in bytes of the code point starting at text[at] (1 for a stray byte).
std::size_t sequenceLength(std::string_view text, std::size_t at);
// The code point starting at text[at].
char32_t decode(std::string_view text, std::size_t at);
std::string encode(char32_t codePoint);
std::size_t codePointCount(std::string_view text);
// Byte offset of the code point before `at` (0 at the start).
std::size_t previous(std::string_view text, std::size_t at);
// East-Asian wide characters (CJK ideographs, kana, hangul, full-width forms, CJK punctuation).
bool isWide(char32_t codePoint);

}  // namespace ui::utf8
