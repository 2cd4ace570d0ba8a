#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ui {

class Node;
class Controller;
class Transition;

// One field of a generated binding class: its name ("f_btn_突破"), its kind as the
// package names it ("button", "controller", "transition", or a binding class name
// such as "Button_text_PuTong"), and the object it points to.
struct BoundField {
  std::string_view name;
  std::string_view kind;
  Node* node = nullptr;
  Controller* controller = nullptr;
  Transition* transition = nullptr;
};

// Where a binding class takes one field from, for checking a package at load:
// kind is a node kind name ("button"), a binding class name, "controller" or "transition".
struct BoundSlot {
  enum class Source { Controller, Child, Transition };
  Source source = Source::Child;
  int index = 0;
  std::string_view name;  // as the package names it ("btn_突破")
  std::string_view kind;
};

// What the generator knows about one binding class.
struct BindingInfo {
  std::string_view className;
  std::string_view itemName;
  std::string_view url;
  std::string_view baseKind;  // component, button, label or progressbar
  std::vector<std::pair<std::string_view, std::string_view>> fields;  // name, kind
  std::function<std::shared_ptr<Node>()> create;                      // CreateInstance
  std::vector<BoundSlot> slots;  // the fields' places in the item, in field order
};

}  // namespace ui
