#pragma once

#include <optional>
#include <string_view>

namespace ui {

// The keys the game answers, whatever produced them: a keyboard, a phone's back key or
// the scripted driver.
enum class Key {
  Escape,     // also a phone's back key: closes the popups, else the top window
  Return,     // submits the focused text input
  Backspace,  // deletes before the caret of the focused text input
};

// "Escape", "Return" or "Backspace"; none for any other name.
inline std::optional<Key> keyNamed(std::string_view name) {
  if (name == "Escape") return Key::Escape;
  if (name == "Return") return Key::Return;
  if (name == "Backspace") return Key::Backspace;
  return std::nullopt;
}

}  // namespace ui
