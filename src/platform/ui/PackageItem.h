#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Tweener.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Look.h"
#include "platform/ui/NodeKind.h"

namespace ui {

// The data of one package item, as read from its file (assets/ui/<package>/<item>.json).

struct ControllerSpec {
  std::string name;
  std::vector<std::string> pages;
  int selected = 0;
};

enum class TrackProperty { Alpha, X, Y, XY, Scale, Visible };

struct KeyframeSpec {
  double time = 0;
  float a = 0;  // alpha, x, y, visible (0/1), or the first of x/y, scaleX/scaleY
  float b = 0;
  engine::Tweener::Ease ease = engine::Tweener::linear;  // of the segment arriving here
};

struct TrackSpec {
  std::string target;  // a child's name; empty for the component itself
  TrackProperty property = TrackProperty::Alpha;
  bool relative = false;  // x/y values are offsets from where the target stands at play
  std::vector<KeyframeSpec> keys;
};

struct TransitionSpec {
  std::string name;
  std::vector<TrackSpec> tracks;
  bool autoPlay = false;
  int autoPlayTimes = 1;  // -1: forever
  double duration() const;
};

struct GearSpec {
  std::string controller;
  std::optional<std::vector<int>> visibleOn;
  std::map<int, Look> looks;  // by page index
};

struct ChildSpec {
  std::string name;
  std::optional<NodeKind> kind;  // a plain node of that kind...
  std::string item;              // ...or an instance of this package item
  Look look;
  std::vector<GearSpec> gears;
  Anchor anchor;
  bool fillsWindow = false;  // covers the whole window, margins beside the design included
};

struct PackageItem {
  std::string name;
  std::string id;
  std::string binding;  // the generated class's name; empty for items without one
  NodeKind kind = NodeKind::Component;
  Size size;
  Look look;
  std::vector<ControllerSpec> controllers;
  std::vector<ChildSpec> children;
  std::vector<TransitionSpec> transitions;
  std::filesystem::path file;
};

}  // namespace ui
