#pragma once

#include <memory>

#include "platform/ui/Look.h"

namespace ui {

class Node;
class ObjectFactory;
class Package;
class PackageRegistry;
struct PackageItem;

// Builds the node tree of a package item: the item's node (its registered class when
// there is one), its controllers, children (component references built the same way),
// the children's controller pages, its transitions; then its own look, then
// onConstructed (where a binding takes its fields), then the auto-playing transitions.
class PackageBuilder {
 public:
  static std::shared_ptr<Node> build(const PackageRegistry& registry, const Package& package,
                                     const PackageItem& item, const ObjectFactory& factory);
  // The fields of `full` that `mask` has.
  static Look masked(const Look& full, const Look& mask);
};

}  // namespace ui
