/*
 * Compares the slots of each binding class with the package's item descriptions, without creating
 * any node. An item is found by name, then each slot's index is looked up in the list its source
 * selects. Mismatches are collected rather than ending the check, so one run reports them
 * together.
 */
#include "platform/ui/BindingCheck.h"

#include <fmt/format.h>

#include "platform/ui/NodeKind.h"
#include "platform/ui/Package.h"

namespace ui {

namespace {

// The kind a child shows to the bindings: its own kind, or the item it instantiates.
std::string kindOfChild(const Package& package, const ChildSpec& child) {
  if (child.kind) return std::string(kindName(*child.kind));
  const PackageItem* item = package.item(child.item);
  // This text goes out as if it were a kind, so a slot that expects a real kind reports the
  // missing item through the ordinary mismatch message.
  if (!item) return "a missing item '" + child.item + "'";
  // The binding class name wins over the plain kind: an item bound as "Button_text_PuTong" gives
  // that name, not "button".
  if (!item->binding.empty()) return item->binding;
  return std::string(kindName(item->kind));
}

}  // namespace

std::vector<std::string> checkBindings(const Package& package,
                                       const std::vector<BindingInfo>& bindings) {
  std::vector<std::string> problems;
  for (const BindingInfo& binding : bindings) {
    const PackageItem* item = package.item(std::string(binding.itemName));
    if (!item) {
      problems.push_back(fmt::format("{}: no item {} for the binding {}", package.folder.string(),
                                     binding.itemName, binding.className));
      // Without the item there is nothing to compare the slots with, so one message covers the
      // whole binding.
      continue;
    }
    const auto problem = [&](const BoundSlot& slot, const std::string& what) {
      problems.push_back(fmt::format("{}: item {}: {} (bound as f_{}): {}", item->file.string(),
                                     item->name, slot.name, slot.name, what));
    };
    for (const BoundSlot& slot : binding.slots) {
      // A negative index becomes a huge unsigned value, so the size tests below reject it together
      // with one past the end.
      const auto index = static_cast<std::size_t>(slot.index);
      switch (slot.source) {
        case BoundSlot::Source::Controller:
          if (index >= item->controllers.size() || item->controllers[index].name != slot.name)
            problem(slot, fmt::format("controller {} is missing", slot.index));
          break;
        case BoundSlot::Source::Transition:
          if (index >= item->transitions.size() || item->transitions[index].name != slot.name)
            problem(slot, fmt::format("transition {} is missing", slot.index));
          break;
        case BoundSlot::Source::Child:
          // Position and name must both match, because bindings fetch by position. The kind is
          // compared only after that, so a slot yields at most one message.
          if (index >= item->children.size() || item->children[index].name != slot.name) {
            problem(slot,
                    fmt::format("children[{}] is not this child (missing or moved)", slot.index));
          } else if (const std::string kind = kindOfChild(package, item->children[index]);
                     kind != slot.kind) {
            problem(slot, fmt::format("children[{}] is {}, the bindings expect {}", slot.index,
                                      kind, slot.kind));
          }
          break;
      }
    }
  }
  return problems;
}

}  // namespace ui
