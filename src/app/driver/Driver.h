#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ui {
class Root;
}

namespace app {

class GameSession;

// Draws the current frame of a root into a PNG file; false with a reason on failure.
using Screenshotter =
    std::function<bool(ui::Root& root, const std::filesystem::path& file, std::string& error)>;

// The operations of the scripted driver, for scripts and for C++ tests alike.
// Each returns false with a message for a path or argument that does not work.
class Driver {
 public:
  Driver(GameSession& session, Screenshotter screenshotter = {})
      : session_(session), screenshotter_(std::move(screenshotter)) {}

  void advance(double seconds);
  // Taps like a finger at the node's centre: what lies on top there receives the tap, and
  // when that is not the node (or inside it) the click fails, saying what covered it. A
  // centre outside the window is out of a finger's reach: refused, nothing tapped.
  bool click(const std::string& path, std::string& error);
  // Presses a key (Escape, Return, Backspace) through the path a player's key takes.
  bool key(const std::string& name, std::string& error);
  bool type(const std::string& path, const std::string& text, std::string& error);
  std::optional<nlohmann::ordered_json> dump(const std::string& path, std::string& error);
  // The stored JSON of a record, after a flush; none when there is no such record.
  std::optional<nlohmann::ordered_json> record(const std::string& key, std::string& error);
  nlohmann::ordered_json windows();
  void focusLost();
  void restart();
  bool screenshot(const std::filesystem::path& file, std::string& error);
  bool set(const std::string& key, const std::string& value, std::string& error);
  // The window's size in pixels, for the layout, the clicks and the screenshots.
  void size(int width, int height);

  GameSession& session() { return session_; }

 private:
  ui::Root& root();

  GameSession& session_;
  Screenshotter screenshotter_;
};

}  // namespace app
