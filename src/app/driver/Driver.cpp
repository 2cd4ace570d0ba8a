#include "app/driver/Driver.h"

#include <fmt/format.h>

#include "app/GameSession.h"
#include "app/driver/NodePath.h"
#include "framework/SaveStore.h"
#include "platform/engine/JsonParsing.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Controller.h"
#include "platform/ui/List.h"
#include "platform/ui/NodeKind.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Root.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace app {

namespace {

nlohmann::ordered_json describeController(const ui::Controller& controller) {
  nlohmann::ordered_json out;
  out["kind"] = "controller";
  out["page"] = controller.selectedIndex();
  out["pageName"] = controller.selectedPage();
  return out;
}

std::string shownText(ui::Node& node) {
  if (auto* rich = node.as<ui::RichText>()) return rich->plainText();
  return node.text();
}

// The extra fields depend on what the node can be cast to: bars add value and max, buttons
// selected, components the page of their first controller. Items are listed only when withItems is
// set; the entries are described without it, so a list nested in an item is not expanded.
nlohmann::ordered_json describe(ui::Node& node, bool withItems) {
  nlohmann::ordered_json out;
  out["kind"] =
      std::string(node.bindingName().empty() ? ui::kindName(node.kind()) : node.bindingName());
  out["text"] = shownText(node);
  out["visible"] = node.isVisible();
  out["grayed"] = node.grayed();
  if (auto* bar = node.as<ui::ProgressBar>()) {
    out["value"] = bar->value();
    out["max"] = bar->max();
  }
  if (auto* button = node.as<ui::Button>()) out["selected"] = button->selected();
  if (auto* component = node.as<ui::Component>(); component && !component->controllers().empty()) {
    out["page"] = component->controllers().front()->selectedIndex();
  }
  if (auto* list = node.as<ui::List>(); list && withItems) {
    auto items = nlohmann::ordered_json::array();
    for (int i = 0; i < list->numItems(); ++i) {
      // The row is scrolled to before it is fetched, and one for which itemAt still gives no node
      // is left out, so the array can be shorter than numItems.
      list->scrollToView(i);
      if (ui::Node* item = list->itemAt(i)) {
        nlohmann::ordered_json entry = describe(*item, false);
        // An item's own title is often empty; its texts say what it shows.
        auto texts = nlohmann::ordered_json::array();
        std::function<void(ui::Node&)> collect = [&](ui::Node& inner) {
          if (auto* component = inner.as<ui::Component>()) {
            for (const auto& child : component->children()) {
              const std::string text = shownText(*child);
              if (!text.empty() && child->isVisible()) texts.push_back(text);
              collect(*child);
            }
          }
        };
        collect(*item);
        entry["texts"] = texts;
        items.push_back(entry);
      }
    }
    // Reading moved the list down row by row; it ends at the first row, whatever its position was
    // before the dump.
    if (list->numItems() > 0) list->scrollToView(0);
    out["items"] = items;
  }
  return out;
}

}  // namespace

ui::Root& Driver::root() {
  return ui::Root::current();
}

void Driver::advance(double seconds) {
  session_.advance(seconds);
}

namespace {

// A node counts as within itself, and a null node is within nothing, so a tap that hit nothing is
// reported as a miss.
bool within(const ui::Node* node, const ui::Node& ancestor) {
  for (; node; node = node->parent())
    if (node == &ancestor) return true;
  return false;
}

// What a finger met instead of the target, for the error.
std::string nameForError(ui::Node* hit) {
  if (!hit) return "nothing";
  std::string name = hit->name().empty() ? std::string(ui::kindName(hit->kind())) : hit->name();
  const ui::Node* top = nullptr;  // what holds it on the root: a panel or a notice
  for (const ui::Node* n = hit->parent(); n && n->parent(); n = n->parent()) {
    if (auto* window = dynamic_cast<const ui::Window*>(n)) {
      return name + " of " + NodePath::windowName(*window);
    }
    top = n;
  }
  return top && !top->name().empty() ? name + " of " + top->name() : name;
}

}  // namespace

bool Driver::click(const std::string& path, std::string& error) {
  // Before the first advance the scene's start hooks, which attach the handlers, have not run.
  session_.startScene();
  const auto target = NodePath(root()).resolve(path, error);
  if (!target.node) return false;
  if (target.controller) {
    error = path + " is a controller, not something to click";
    return false;
  }
  ui::Node& node = *target.node;
  error = NodePath(root()).tapProblem(node, path);
  if (!error.empty()) return false;
  // A finger at the node's centre: whatever lies on top there receives the tap.
  const ui::Rect box = node.globalRect();
  const ui::Point centre{box.x + box.width / 2, box.y + box.height / 2};
  if (!root().windowArea().contains(centre)) {
    const ui::Point pixel = root().designToScreen(centre);
    const ui::Size window = root().screenSize();
    error = fmt::format("{} has its centre at ({:.0f}, {:.0f}), outside the {:.0f} x {:.0f} window",
                        path, pixel.x, pixel.y, window.width, window.height);
    return false;
  }
  ui::Node* hit = root().hitTest(centre);
  root().tap(centre);
  // The tap's effects settle like a frame does in the game.
  session_.advance(GameSession::kStep);
  if (!within(hit, node)) {
    error = fmt::format("{} is covered at its centre ({:.0f}, {:.0f}) by {}, which took the tap",
                        path, centre.x, centre.y, nameForError(hit));
    return false;
  }
  return true;
}

bool Driver::key(const std::string& name, std::string& error) {
  const auto key = ui::keyNamed(name);
  if (!key) {
    error = "key needs Escape, Return or Backspace, got '" + name + "'";
    return false;
  }
  root().keyDown(*key);
  session_.advance(GameSession::kStep);
  return true;
}

bool Driver::type(const std::string& path, const std::string& text, std::string& error) {
  session_.startScene();
  const auto target = NodePath(root()).resolve(path, error);
  if (!target.node) return false;
  auto* input = target.node->as<ui::TextInput>();
  if (!input) {
    error = path + " is not a text input";
    return false;
  }
  // Typed text names no receiver, so focus has to be set first; emptying the input makes the text
  // replace the old content instead of following it.
  root().setFocus(input);
  input->setText("");
  root().typeText(text);
  session_.advance(GameSession::kStep);
  return true;
}

std::optional<nlohmann::ordered_json> Driver::dump(const std::string& path, std::string& error) {
  const auto target = NodePath(root()).resolve(path, error);
  // A controller is tested first because its target carries a node as well.
  if (target.controller) return describeController(*target.controller);
  if (!target.node) return std::nullopt;
  return describe(*target.node, true);
}

std::optional<nlohmann::ordered_json> Driver::record(const std::string& key, std::string& error) {
  session_.runtime().writeChangedRecords();
  session_.store().flush();
  // What the file holds: a write that failed must not show as saved.
  const auto text = session_.store().committedText(key);
  if (!text) {
    error = "no record is stored under '" + key + "'";
    if (!session_.store().writeFailure().empty())
      error += " (the save cannot be written: " + session_.store().writeFailure() + ")";
    return std::nullopt;
  }
  std::string problem;
  auto parsed = engine::parseJson<nlohmann::ordered_json>(*text, problem);
  if (!parsed) error = "the record '" + key + "' is not readable JSON: " + problem;
  return parsed;
}

nlohmann::ordered_json Driver::windows() {
  auto names = nlohmann::ordered_json::array();
  for (ui::Window* window : NodePath(root()).shownWindows()) {
    names.push_back(NodePath::windowName(*window));
  }
  return names;
}

// The two calls come as a pair, so the script goes on with a session that has its focus back.
void Driver::focusLost() {
  session_.loseFocus();
  session_.gainFocus();
}

void Driver::restart() {
  session_.restart();
}

bool Driver::screenshot(const std::filesystem::path& file, std::string& error) {
  // The constructor's default is an empty function, and calling that would throw.
  if (!screenshotter_) {
    error = "screenshots are not available in this build";
    return false;
  }
  return screenshotter_(root(), file, error);
}

void Driver::size(int width, int height) {
  session_.setScreenSize(static_cast<float>(width), static_cast<float>(height));
}

bool Driver::set(const std::string& key, const std::string& value, std::string& error) {
  return session_.setSetting(key + "=" + value, error);
}

}  // namespace app
