#pragma once

#include "platform/ui/Text.h"

namespace ui {

// A one-field text entry. A tap focuses it (the root keeps the focus); the front end
// then sends typed text to the root, which hands it here. Editing happens at the end
// of the text, where the caret stands.
class TextInput : public Text {
 public:
  TextInput() : Text(NodeKind::TextInput) {}

  // Shown, in the prompt colour, while the text is empty.
  const std::string& prompt() const { return prompt_; }
  void setPrompt(const std::string& prompt);
  Color promptColor() const { return promptColor_; }
  int maxLength() const { return maxLength_; }  // in characters; 0: no limit
  void setMaxLength(int length) { maxLength_ = length; }
  bool digitsOnly() const { return digitsOnly_; }
  void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }
  bool password() const { return password_; }
  void setPassword(bool password);

  bool focused() const;
  void focus();

  // Typed text: filtered (digits only, length limit), appended, then onChanged.
  void insertText(const std::string& typed);
  // Removes the last character, then onChanged.
  void deleteBackward();
  // The enter key.
  void submit() { onSubmit.invoke(); }

  // Where the caret is drawn (local coordinates), meaningful while focused.
  Rect caretRect() const;

  EventHandlers<> onChanged;
  EventHandlers<> onSubmit;

  void applyLook(const Look& look) override;

 protected:
  std::vector<TextPiece> pieces() const override;

 private:
  std::string prompt_;
  Color promptColor_{160, 160, 160, 255};
  int maxLength_ = 0;
  bool digitsOnly_ = false;
  bool password_ = false;
};

}  // namespace ui
