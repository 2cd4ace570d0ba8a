/*
 * Turns a loaded UI package into the plain descriptions from which the binding classes are
 * written. Items without a binding name are passed over; for the rest it collects controllers,
 * then children, then transitions, and that order becomes the member order of the generated class.
 * Each field keeps its position in the package's own list, as the generated code binds by index
 * and name.
 */
#include "BoundItem.h"

#include <algorithm>

namespace bindgen {

namespace {
// The writer compares these exact strings to choose an include, and cuts the first four
// characters, "ui::", off a base type to get its kind. Keep the prefix, and match any new kind
// there.
std::string cppTypeOf(ui::NodeKind kind) {
  switch (kind) {
    case ui::NodeKind::Component:
      return "ui::Component";
    case ui::NodeKind::Button:
      return "ui::Button";
    case ui::NodeKind::Label:
      return "ui::Label";
    case ui::NodeKind::Text:
      return "ui::Text";
    case ui::NodeKind::RichText:
      return "ui::RichText";
    case ui::NodeKind::TextInput:
      return "ui::TextInput";
    case ui::NodeKind::Image:
      return "ui::Image";
    case ui::NodeKind::Loader:
      return "ui::Loader";
    case ui::NodeKind::List:
      return "ui::List";
    case ui::NodeKind::ProgressBar:
      return "ui::ProgressBar";
    case ui::NodeKind::Shape:
      return "ui::Shape";
    case ui::NodeKind::MovieClip:
      return "ui::MovieClip";
  }
  return "ui::Node";
}
}  // namespace

// Decides whether a child gets a field. Names such as "n12" are refused, while "n" alone and "n1a"
// are accepted, since at least one digit and nothing but digits must follow the n.
bool isBoundChildName(const std::string& name) {
  if (name == "title" || name == "icon" || name == "bar") return false;
  const bool editorDefault =
      name.size() > 1 && name[0] == 'n' &&
      std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
  return !editorDefault;
}

std::vector<BoundItem> boundItems(const ui::Package& package) {
  std::vector<BoundItem> result;
  for (const auto& [name, item] : package.items) {
    if (item.binding.empty()) continue;
    BoundItem bound;
    // Points into the package, so the package must outlive the returned items.
    bound.item = &item;
    bound.className = item.binding;
    bound.baseType = cppTypeOf(item.kind);
    bound.url = package.urlOf(item);
    for (std::size_t i = 0; i < item.controllers.size(); ++i) {
      const auto& controller = item.controllers[i];
      // Skipping does not renumber: if "button" is at 0, the next controller still gets index 1.
      if (controller.name == "button") continue;
      bound.fields.push_back({BoundField::Source::Controller, static_cast<int>(i), controller.name,
                              "f_" + controller.name, "controller", "ui::Controller"});
    }
    for (std::size_t i = 0; i < item.children.size(); ++i) {
      const auto& child = item.children[i];
      if (!isBoundChildName(child.name)) continue;
      BoundField field{
          BoundField::Source::Child, static_cast<int>(i), child.name, "f_" + child.name, "", ""};
      // The child's own kind wins. Otherwise the item it refers to decides: its binding class if
      // it has one, else the toolkit type of its kind.
      if (child.kind) {
        field.kind = std::string(ui::kindName(*child.kind));
        field.cppType = cppTypeOf(*child.kind);
      } else if (const ui::PackageItem* ref = package.item(child.item);
                 ref && !ref->binding.empty()) {
        field.kind = ref->binding;
        field.cppType = ref->binding;
        // Two children of the same class add one entry, in order of first appearance.
        if (std::find(bound.childBindings.begin(), bound.childBindings.end(), ref->binding) ==
            bound.childBindings.end()) {
          bound.childBindings.push_back(ref->binding);
        }
      } else if (ref) {
        // ref is declared in the condition above and stays in scope for this branch, where the
        // item exists but has no binding.
        field.kind = std::string(ui::kindName(ref->kind));
        field.cppType = cppTypeOf(ref->kind);
      }
      bound.fields.push_back(std::move(field));
    }
    for (std::size_t i = 0; i < item.transitions.size(); ++i) {
      const auto& transition = item.transitions[i];
      bound.fields.push_back({BoundField::Source::Transition, static_cast<int>(i), transition.name,
                              "f_" + transition.name, "transition", "ui::Transition"});
    }
    result.push_back(std::move(bound));
  }
  // Sorting by class name makes the order of the generated includes and registrations independent
  // of the package's order.
  std::sort(result.begin(), result.end(),
            [](const BoundItem& a, const BoundItem& b) { return a.className < b.className; });
  return result;
}

}  // namespace bindgen
