/*
 * Maps node kinds to their package spelling and back through one table, kNames, scanned from the
 * top, and picks out the kinds an item may have.
 */
#include "platform/ui/NodeKind.h"

#include <array>
#include <utility>

namespace ui {

namespace {
// A new kind needs a row here and a larger array size; without a row kindName gives "?".
constexpr std::array<std::pair<NodeKind, std::string_view>, 12> kNames = {{
    {NodeKind::Component, "component"},
    {NodeKind::Button, "button"},
    {NodeKind::Label, "label"},
    {NodeKind::Text, "text"},
    {NodeKind::RichText, "richtext"},
    {NodeKind::TextInput, "input"},
    {NodeKind::Image, "image"},
    {NodeKind::Loader, "loader"},
    {NodeKind::List, "list"},
    {NodeKind::ProgressBar, "progressbar"},
    {NodeKind::Shape, "shape"},
    {NodeKind::MovieClip, "movieclip"},
}};
}  // namespace

std::string_view kindName(NodeKind kind) {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  return "?";
}

std::optional<NodeKind> kindFromName(std::string_view name) {
  for (const auto& [k, n] : kNames) {
    if (n == name) return k;
  }
  // The match is exact, so "Button" or an empty name gives nothing.
  return std::nullopt;
}

bool isItemKind(NodeKind kind) {
  return kind == NodeKind::Component || kind == NodeKind::Button || kind == NodeKind::Label ||
         kind == NodeKind::ProgressBar;
}

}  // namespace ui
