#pragma once

#include <filesystem>
#include <memory>

#include "SdlTestSupport.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Root.h"

namespace sdltest {

// An assets folder with the pictures the UI tests show.
inline std::filesystem::path uiAssets() {
  const auto root = outputDir() / "assets";
  std::filesystem::create_directories(root / "Res" / "物品");
  // A green square and a blue one, as the item icons of the game are SVG files.
  writeAtomically(
      root / "Res" / "物品" / "灵草.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
      R"(<rect x="0" y="0" width="64" height="64" fill="#20c040"/></svg>)");
  writeAtomically(
      root / "Res" / "物品" / "灵石.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
      R"(<rect x="0" y="0" width="32" height="16" fill="#2040e0"/></svg>)");
  // A small stroke in a large see-through box, as the fight's slashes are drawn.
  writeAtomically(
      root / "Res" / "物品" / "剑光.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
      R"(<rect x="36" y="40" width="20" height="12" rx="4" fill="#f0f0ff" fill-opacity="0.8"/>)"
      R"(</svg>)");
  return root;
}

template <class T>
std::shared_ptr<T> place(ui::Component& parent, float x, float y, float width, float height) {
  auto node = std::make_shared<T>();
  node->setXY(x, y);
  node->setSize(width, height);
  parent.addChild(node);
  return node;
}

}  // namespace sdltest
