#pragma once

#include <optional>
#include <string_view>

namespace ui {

// The kinds of nodes a package item or child can be.
enum class NodeKind {
  Component,
  Button,
  Label,
  Text,
  RichText,
  TextInput,
  Image,
  Loader,
  List,
  ProgressBar,
  Shape,
  MovieClip,
};

// The package spelling: "component", "button", "label", "text", "richtext", "input",
// "image", "loader", "list", "progressbar", "shape", "movieclip".
std::string_view kindName(NodeKind kind);
std::optional<NodeKind> kindFromName(std::string_view name);
// Kinds a package item can have (the others are only children): component, button,
// label, progress bar.
bool isItemKind(NodeKind kind);

}  // namespace ui
