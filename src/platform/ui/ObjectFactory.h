#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/NodeKind.h"

namespace ui {

class Node;

// Makes nodes: a plain node of a kind, or, for a package item with a registered
// extension (a generated binding class), an instance of that class.
class ObjectFactory {
 public:
  using Creator = std::function<std::shared_ptr<Node>()>;

  // Wherever the item of this URL is created (directly, as a child, as a list item).
  void setExtension(const std::string& itemUrl, Creator creator);
  bool hasExtension(const std::string& itemUrl) const { return extensions_.contains(itemUrl); }

  static std::shared_ptr<Node> newNode(NodeKind kind);
  // The registered class for the item, or a plain node of its kind.
  std::shared_ptr<Node> newItemNode(const std::string& itemUrl, NodeKind kind) const;

 private:
  std::map<std::string, Creator> extensions_;
};

}  // namespace ui
