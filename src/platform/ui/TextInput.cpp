#include "platform/ui/TextInput.h"

#include "platform/ui/Root.h"
#include "platform/ui/Utf8.h"

namespace ui {

void TextInput::setPrompt(const std::string& prompt) {
  if (prompt == prompt_) return;
  prompt_ = prompt;
  textChanged();
}

void TextInput::setPassword(bool password) {
  password_ = password;
  textChanged();
}

bool TextInput::focused() const {
  const Root* root = Root::currentOrNull();
  return root && root->focusedInput() == this;
}

void TextInput::focus() {
  if (Root* root = Root::currentOrNull()) root->setFocus(this);
}

void TextInput::insertText(const std::string& typed) {
  std::string accepted;
  std::size_t count = utf8::codePointCount(text());
  for (std::size_t i = 0; i < typed.size(); i += utf8::sequenceLength(typed, i)) {
    const char32_t c = utf8::decode(typed, i);
    if (c == '\n' || c == '\r') continue;
    if (digitsOnly_ && (c < '0' || c > '9')) continue;
    // The limit counts code points, and skipped characters use none of it: with a limit of 5 and
    // "abc" present, typing "1\n23" adds "12". A limit of 0 or less means none.
    if (maxLength_ > 0 && count >= static_cast<std::size_t>(maxLength_)) break;
    accepted += utf8::encode(c);
    ++count;
  }
  if (accepted.empty()) return;
  setText(text() + accepted);
  onChanged.invoke();
}

void TextInput::deleteBackward() {
  const std::string current = text();
  if (current.empty()) return;
  setText(current.substr(0, utf8::previous(current, current.size())));
  onChanged.invoke();
}

Rect TextInput::caretRect() const {
  const TextLayout& laidOut = layout();
  const float lineHeight = laidOut.runs.empty() || text().empty()
                               ? static_cast<float>(fontSize()) * 1.2f
                               : laidOut.runs.back().box.height;
  // An empty field may still have the prompt's runs, so the caret is placed from the alignment
  // instead. With font size 20 in a box 40 high, Middle gives a caret 24 high at y = 8.
  if (text().empty() || laidOut.runs.empty()) {
    float x = 0;
    if (align() == HAlign::Center) x = width() / 2;
    if (align() == HAlign::Right) x = width();
    float y = 0;
    if (verticalAlign() == VAlign::Middle) y = (height() - lineHeight) / 2;
    if (verticalAlign() == VAlign::Bottom) y = height() - lineHeight;
    return {x, y, 2, lineHeight};
  }
  const Rect& last = laidOut.runs.back().box;
  return {last.right(), last.y, 2, last.height};
}

std::vector<TextPiece> TextInput::pieces() const {
  if (text().empty()) {
    TextStyle style = this->style();
    style.color = promptColor_;
    return plainPieces(prompt_, style);
  }
  // One asterisk per code point, not per byte, so a multi-byte character shows as one.
  if (password_) return plainPieces(std::string(utf8::codePointCount(text()), '*'), style());
  return Text::pieces();
}

void TextInput::applyLook(const Look& look) {
  Text::applyLook(look);
  if (look.prompt) setPrompt(*look.prompt);
  if (look.maxLength) setMaxLength(*look.maxLength);
  if (look.digitsOnly) setDigitsOnly(*look.digitsOnly);
  if (look.password) setPassword(*look.password);
}

}  // namespace ui
