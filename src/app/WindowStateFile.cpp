#include "app/WindowStateFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DebugLog.h"
#include "platform/engine/JsonParsing.h"
#include "platform/engine/SafeFile.h"

namespace app {

namespace {

// Smaller than this is no window a player meant to keep.
constexpr int kSmallest = 200;

}  // namespace

std::optional<sdl::WindowPlacement> WindowStateFile::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string problem;
  const auto json = engine::parseJson<nlohmann::json>(text.str(), problem).value_or(nullptr);
  const auto whole = [&](const char* field) {
    return json.is_object() && json.contains(field) && json[field].is_number_integer();
  };
  if (!whole("width") || !whole("height") || !whole("x") || !whole("y")) {
    engine::log().warn("{}: not a window state (width, height, x, y); the default window opens",
                       file.string());
    return std::nullopt;
  }
  sdl::WindowPlacement placement;
  placement.size = {json["width"].get<int>(), json["height"].get<int>()};
  placement.position = {json["x"].get<int>(), json["y"].get<int>()};
  placement.fullscreen = json.value("fullscreen", false);
  if (placement.size.width < kSmallest || placement.size.height < kSmallest) {
    engine::log().warn("{}: window of {} x {} is too small; the default window opens",
                       file.string(), placement.size.width, placement.size.height);
    return std::nullopt;
  }
  return placement;
}

bool WindowStateFile::save(const std::filesystem::path& file,
                           const sdl::WindowPlacement& placement) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::string text = nlohmann::ordered_json{{"width", placement.size.width},
                                                  {"height", placement.size.height},
                                                  {"x", placement.position.width},
                                                  {"y", placement.position.height},
                                                  {"fullscreen", placement.fullscreen}}
                               .dump() +
                           "\n";
  std::string problem;
  if (!engine::SafeFile::writeWhole(file, text, problem, ".new")) {
    engine::log().warn("the window state cannot be written: {}", problem);
    return false;
  }
  return true;
}

}  // namespace app
