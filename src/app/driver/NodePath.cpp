#include "app/driver/NodePath.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/engine/TextClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/List.h"
#include "platform/ui/Root.h"
#include "platform/ui/Window.h"

namespace app {

namespace {

// The demangler's buffer comes from malloc, hence free as the deleter. Only the part after the
// last "::" is kept, so outer::Panel becomes Panel; when demangling fails, the mangled name stands
// in.
std::string simpleName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The texts a list item shows, itself and everything inside it.
bool showsText(ui::Node& node, const std::string& wanted) {
  // The match is on the whole text, so "ab" does not find an item showing "abc".
  if (node.text() == wanted) return true;
  if (auto* component = node.as<ui::Component>()) {
    for (const auto& child : component->children()) {
      if (showsText(*child, wanted)) return true;
    }
  }
  return false;
}

// Binding fields of the node, then (for a window shell) of its f_frame.
ui::Node* field(ui::Node& node, const std::string& name, ui::Controller** controller) {
  // For a field that is only a controller the owning node itself is returned, so that null keeps
  // meaning not found. A name such as f_list that is not bound is tried as the child "list".
  const auto bound = node.boundField(name);
  if (bound.node || bound.controller) {
    *controller = bound.controller;
    return bound.node ? bound.node : &node;
  }
  // Plain children by name, so items without bindings can still be reached.
  if (auto* component = node.as<ui::Component>()) {
    const std::string childName = name.rfind("f_", 0) == 0 ? name.substr(2) : name;
    if (ui::Node* child = component->child(childName)) return child;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> NodePath::split(std::string_view path) {
  std::vector<std::string> segments;
  std::string current;
  int bracket = 0;
  for (const char c : path) {
    if (c == '[') ++bracket;
    if (c == ']') --bracket;
    if (c == '.' && bracket == 0) {
      segments.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // The last segment is added even when empty, so "a." gives "a" and "", which syntaxProblem then
  // refuses.
  segments.push_back(std::move(current));
  return segments;
}

std::string NodePath::syntaxProblem(std::string_view path) {
  const std::string shown = "path '" + engine::clipped(path) + "'";
  if (path.empty()) return "empty path";
  int depth = 0;
  for (const char c : path) {
    if (c == '[') ++depth;
    // Checked at each bracket, since "]a[" would balance out by the end.
    if (c == ']' && --depth < 0) return shown + " closes a ']' it never opened";
  }
  if (depth != 0) return shown + " leaves a '[' unterminated";
  for (const std::string& segment : split(path)) {
    if (segment.empty()) return shown + " has an empty part (two dots, or a dot at an end)";
    if (segment.front() == '#') {
      // At most nine digits follow the '#', so the largest index, 999999999, fits an int and
      // resolve can convert it without overflow.
      const bool digits = segment.size() > 1 && segment.size() <= 10 &&
                          std::all_of(segment.begin() + 1, segment.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
      if (!digits) return shown + ": '" + engine::clipped(segment) + "' is no item number";
    } else if (segment.front() == '[' && segment.back() != ']') {
      return shown + ": '" + engine::clipped(segment) + "' has words after its ']'";
    }
  }
  return {};
}

std::string NodePath::windowName(const ui::Window& window) {
  // typeid on a reference gives the window's actual class, not ui::Window.
  return simpleName(typeid(window).name());
}

bool NodePath::shown(const ui::Node& node) const {
  if (node.root() != &root_) return false;
  for (const ui::Node* n = &node; n && n != &root_; n = n->parent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

std::string NodePath::tapProblem(const ui::Node& node, std::string_view path) const {
  bool reachable = shown(node);
  for (const ui::Node* n = &node; reachable && n && n != &root_; n = n->parent()) {
    reachable = n->touchable();
  }
  if (reachable) return {};
  return std::string(path) + " cannot be clicked now (hidden, untouchable or not on screen)";
}

std::vector<ui::Window*> NodePath::shownWindows() const {
  std::vector<ui::Window*> shown;
  for (ui::Window* window : root_.windows()) {
    if (window->isShowing()) shown.push_back(window);
  }
  return shown;
}

ui::Node* NodePath::start(const std::string& segment, std::string& error) const {
  if (segment == "toast") {
    // The newest toast on screen.
    for (int i = root_.numChildren() - 1; i >= 0; --i) {
      ui::Node* child = root_.childAt(i);
      if (child->bindingName() == "ui_DanChuTiShi" && child->isVisible()) return child;
    }
    error = "no toast is showing";
    return nullptr;
  }
  const auto windows = shownWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (windowName(**it) == segment) return *it;
  }
  for (const auto& child : root_.children()) {
    if (child->bindingName() == segment) return child.get();
  }
  // A panel without a binding class (the start screen) by its package item's name.
  for (const auto& child : root_.children()) {
    if (child->bindingName().empty() && child->name() == segment) return child.get();
  }
  error = "'" + segment + "' is neither a shown window, a panel nor toast";
  return nullptr;
}

PathTarget NodePath::resolve(std::string_view path, std::string& error) const {
  if (std::string problem = syntaxProblem(path); !problem.empty()) {
    error = std::move(problem);
    return {};
  }
  const auto segments = split(path);
  ui::Node* node = start(segments.front(), error);
  if (!node) return {};
  // A window is addressed through its content and the content's frame.
  if (auto* window = node->as<ui::Window>(); window && window->contentPane()) {
    node = window->contentPane();
  }
  ui::Controller* controller = nullptr;
  std::string walked = segments.front();
  for (std::size_t i = 1; i < segments.size(); ++i) {
    const std::string& segment = segments[i];
    // Set by the previous segment: a controller can only be the last part of a path.
    if (controller) {
      error = walked + " is a controller; nothing lies below it";
      return {};
    }
    ui::Node* next = nullptr;
    if (!segment.empty() && (segment.front() == '#' || segment.front() == '[')) {
      auto* list = node->as<ui::List>();
      if (!list) {
        error = walked + " is not a list, so '" + segment + "' names nothing";
        return {};
      }
      if (segment.front() == '#') {
        const int index = std::atoi(segment.c_str() + 1);
        if (index < 0 || index >= list->numItems()) {
          error = walked + " has " + std::to_string(list->numItems()) + " items; no " + segment;
          return {};
        }
        list->scrollToView(index);
        next = list->itemAt(index);
      } else {
        // Drops the two brackets: "[abc]" has five bytes, and three from position 1 remain. The
        // first item showing the text wins, and the list stays scrolled to it.
        const std::string title = segment.substr(1, segment.size() - 2);
        for (int index = 0; index < list->numItems() && !next; ++index) {
          list->scrollToView(index);
          ui::Node* item = list->itemAt(index);
          if (item && showsText(*item, title)) next = item;
        }
      }
    } else {
      next = field(*node, segment, &controller);
      // A field of the node itself goes before one of the same name in its frame.
      if (!next && !controller && node->boundField("f_frame").node) {
        next = field(*node->boundField("f_frame").node, segment, &controller);
      }
    }
    if (!next) {
      error = walked + " has no " + segment;
      return {};
    }
    node = next;
    walked += "." + segment;
  }
  return {node, controller};
}

}  // namespace app
