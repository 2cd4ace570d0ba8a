#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Node;
class Controller;
class Root;
class Window;
}  // namespace ui

namespace app {

// What a driver path names: a node, or a controller of one.
struct PathTarget {
  ui::Node* node = nullptr;
  ui::Controller* controller = nullptr;
};

// Resolves the driver's paths: a start (ui_Game, a window's class name such as
// 窗口_突破 or InformationBoxWindow, a panel without a binding by its item's name such
// as 开始场景, or toast), then binding field names, with
// list items as #3 (index) or [灵芝] (title or any text inside the item).
// The scripted driver and the C++ test harness share it.
class NodePath {
 public:
  explicit NodePath(ui::Root& root) : root_(root) {}

  // The target, or an error saying which segment failed and why.
  PathTarget resolve(std::string_view path, std::string& error) const;

  // Whether the node is on screen: on this root, and it and everything holding it shown.
  bool shown(const ui::Node& node) const;
  // Why a player could not tap the node `path` names now (it is not shown, or it or something
  // holding it is untouchable), or empty when they could.
  std::string tapProblem(const ui::Node& node, std::string_view path) const;

  // The class name of a window as the driver spells it ("窗口_突破").
  static std::string windowName(const ui::Window& window);
  // Shown windows, bottom to top.
  std::vector<ui::Window*> shownWindows() const;

  static std::vector<std::string> split(std::string_view path);
  // Why the text is no path (an empty segment, an unterminated '[', an index that is not a
  // number), or empty when it is one; says nothing about what the path names.
  static std::string syntaxProblem(std::string_view path);

 private:
  ui::Node* start(const std::string& segment, std::string& error) const;

  ui::Root& root_;
};

}  // namespace app
