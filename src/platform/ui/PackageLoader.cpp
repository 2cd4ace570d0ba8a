#include "platform/ui/PackageLoader.h"

#include <algorithm>
#include <functional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonParsing.h"
#include "platform/engine/TextClip.h"
#include "platform/engine/Utf8Path.h"
#include "platform/ui/LookReader.h"
#include "platform/ui/TransitionReader.h"

namespace ui {

using nlohmann::json;

namespace {

// Identifier characters of the generated code: ASCII letters, digits, '_' and any
// non-ASCII character (Chinese names), not starting with a digit.
bool isIdentifier(const std::string& name) {
  // "ui_玩家" passes while "2nd" and an empty name fail. The cast below matters where char is
  // signed: a byte such as 0xE7 would otherwise be negative and miss the 0x80 test.
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<json> readJson(const engine::Resources& assets, const std::string& file,
                             const std::string& shown, std::vector<std::string>& problems) {
  const std::optional<std::string> text = assets.readFile(file);
  if (!text) {
    problems.push_back(shown + ": cannot be read");
    return std::nullopt;
  }
  const std::string& content = *text;
  if (std::string deep = engine::jsonNestingProblem(content, engine::kDeepestJsonNesting);
      !deep.empty()) {
    problems.push_back(fmt::format("{}: not valid JSON: {}", shown, deep));
    return std::nullopt;
  }
  try {
    return json::parse(content);
  } catch (const json::parse_error& error) {
    const std::size_t at = std::min<std::size_t>(error.byte, content.size());
    const auto line =
        1 + std::count(content.begin(), content.begin() + static_cast<long>(at), '\n');
    problems.push_back(fmt::format("{}: line {}: not valid JSON: {}", shown, line,
                                   engine::clippedQuote(error.what())));
    return std::nullopt;
  } catch (const json::exception& error) {
    // A number too large for a double (1e400) and the like.
    problems.push_back(
        fmt::format("{}: not valid JSON: {}", shown, engine::clippedQuote(error.what())));
    return std::nullopt;
  }
}

// Resolves a page given by name or index against a controller's pages.
std::optional<int> pageOf(const json& value, const ControllerSpec& controller) {
  // JSON integers are taken as indexes only, while strings are tried as names first and as digits
  // second. With pages "2" and "a", the string "2" gives index 0, but the number 2 is out of range
  // and gives nothing.
  if (value.is_number_integer()) {
    const int index = value.get<int>();
    if (index >= 0 && index < static_cast<int>(controller.pages.size())) return index;
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string name = value.get<std::string>();
  for (std::size_t i = 0; i < controller.pages.size(); ++i) {
    if (controller.pages[i] == name) return static_cast<int>(i);
  }
  // Page keys of an object are strings: "1" means index 1.
  if (!name.empty() &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return pageOf(json(std::stoi(name)), controller);
  }
  return std::nullopt;
}

// Runs before the children are read, because their gears look up controllers in the item. A
// controller with bad pages is still added, so gears that name it are not reported as pointing
// nowhere.
void readControllers(const json& list, PackageItem& item, const ProblemList& problems) {
  if (!list.is_array()) {
    problems.add("controllers", "expected a list");
    return;
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string field = fmt::format("controllers[{}]", i);
    const json& entry = list[i];
    if (!entry.is_object()) {
      problems.add(field, "expected an object");
      continue;
    }
    checkKeys(entry, {"name", "pages", "selected"}, field, problems);
    ControllerSpec def;
    def.name = requireString(entry, "name", field, problems).value_or("");
    if (!def.name.empty() && !names.insert(def.name).second) {
      problems.add(field + ".name", "another controller is named '" + def.name + "'");
    }
    const json pages = entry.value("pages", json());
    if (!pages.is_array() || pages.empty()) {
      problems.add(field + ".pages", "expected a list of page names");
    } else {
      for (std::size_t p = 0; p < pages.size(); ++p) {
        if (!pages[p].is_string()) {
          problems.add(fmt::format("{}.pages[{}]", field, p), "expected a page name");
        } else {
          def.pages.push_back(pages[p].get<std::string>());
        }
      }
    }
    if (entry.contains("selected")) {
      // Has to follow the page list, which pageOf searches. With pages "up" and "down", "down" or
      // 1 selects index 1 and 2 is refused.
      const auto page = pageOf(entry["selected"], def);
      if (!page) {
        problems.add(field + ".selected", "no such page");
      } else {
        def.selected = *page;
      }
    }
    item.controllers.push_back(std::move(def));
  }
}

// The pointer is into the item's vector, so it holds only while no controller is added.
const ControllerSpec* controllerNamed(const PackageItem& item, const std::string& name) {
  for (const auto& c : item.controllers) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// A child's kind for its look: its own, or its item's (looked up once all files are read).
using KindOfItem = std::function<std::optional<NodeKind>(const std::string&)>;

// Turns page names or indexes into indexes against the gear's controller, so the builder needs no
// page names. A page that cannot be resolved is reported and left out, and the rest of the gear is
// still read.
void readGears(const json& list, ChildSpec& child, NodeKind kind, const PackageItem& item,
               const std::string& field, const ProblemList& problems) {
  if (!list.is_array()) {
    problems.add(field, "expected a list");
    return;
  }
  for (std::size_t g = 0; g < list.size(); ++g) {
    const std::string where = fmt::format("{}[{}]", field, g);
    const json& entry = list[g];
    if (!entry.is_object()) {
      problems.add(where, "expected an object");
      continue;
    }
    checkKeys(entry, {"controller", "visibleOn", "looks"}, where, problems);
    GearSpec gear;
    gear.controller = requireString(entry, "controller", where, problems).value_or("");
    const ControllerSpec* controller = controllerNamed(item, gear.controller);
    if (!gear.controller.empty() && !controller) {
      problems.add(where + ".controller", "the item has no controller '" + gear.controller + "'");
      continue;
    }
    // Pages mean nothing without a controller, so the gear is dropped.
    if (!controller) continue;
    if (entry.contains("visibleOn")) {
      const json& pages = entry["visibleOn"];
      if (!pages.is_array()) {
        problems.add(where + ".visibleOn", "expected a list of pages");
      } else {
        std::vector<int> shown;
        for (std::size_t p = 0; p < pages.size(); ++p) {
          const auto page = pageOf(pages[p], *controller);
          if (!page) {
            problems.add(fmt::format("{}.visibleOn[{}]", where, p),
                         "no such page " + pages[p].dump());
          } else {
            shown.push_back(*page);
          }
        }
        // Set even when the list is empty, which keeps an empty visibleOn distinct from a missing
        // one.
        gear.visibleOn = std::move(shown);
      }
    }
    if (entry.contains("looks")) {
      const json& looks = entry["looks"];
      if (!looks.is_object()) {
        problems.add(where + ".looks", "expected an object of page: look");
      } else {
        for (const auto& [pageKey, look] : looks.items()) {
          // Wrapping the key in json sends it down pageOf's string path. Keys "1" and "down" can
          // mean the same page; the one visited later then replaces the earlier look.
          const auto page = pageOf(json(pageKey), *controller);
          const std::string lookField = where + ".looks." + pageKey;
          if (!page) {
            problems.add(lookField, "no such page");
            continue;
          }
          gear.looks[*page] = readLook(look, kind, lookField, problems, true);
        }
      }
    }
    child.gears.push_back(std::move(gear));
  }
}

std::optional<Anchor> readAnchor(const json& value, const std::string& field,
                                 const ProblemList& problems) {
  static const std::map<std::string, HAnchor> kH = {{"left", HAnchor::Left},
                                                    {"center", HAnchor::Center},
                                                    {"right", HAnchor::Right},
                                                    {"stretch", HAnchor::Stretch}};
  static const std::map<std::string, VAnchor> kV = {{"top", VAnchor::Top},
                                                    {"middle", VAnchor::Middle},
                                                    {"bottom", VAnchor::Bottom},
                                                    {"stretch", VAnchor::Stretch}};
  // The order of the tests matters: size and type are settled before the elements are read as
  // strings, and both names are known to be in the maps before at() is used. ["right", "stretch"]
  // gives HAnchor::Right with VAnchor::Stretch.
  if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string() ||
      !kH.contains(value[0].get<std::string>()) || !kV.contains(value[1].get<std::string>())) {
    problems.add(field, "expected [left|center|right|stretch, top|middle|bottom|stretch]");
    return std::nullopt;
  }
  return Anchor{kH.at(value[0].get<std::string>()), kV.at(value[1].get<std::string>())};
}

void readChildren(const json& list, PackageItem& item, const KindOfItem& kindOfItem,
                  const ProblemList& problems) {
  if (!list.is_array()) {
    problems.add("children", "expected a list");
    return;
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string field = fmt::format("children[{}]", i);
    const json& entry = list[i];
    if (!entry.is_object()) {
      problems.add(field, "expected an object");
      continue;
    }
    checkKeys(entry,
              {"name", "kind", "item", "pos", "size", "look", "gears", "anchor", "fillWindow"},
              field, problems);
    ChildSpec child;
    child.name = requireString(entry, "name", field, problems).value_or("");
    if (!child.name.empty()) {
      if (!isIdentifier(child.name)) {
        problems.add(field + ".name", "'" + child.name + "' is not a name (letters, digits, _)");
      }
      if (!names.insert(child.name).second) {
        problems.add(field + ".name", "another child is named '" + child.name + "'");
      }
    }
    std::optional<NodeKind> kind;
    const bool hasKind = entry.contains("kind"), hasItem = entry.contains("item");
    if (hasKind == hasItem) {
      problems.add(field, "needs exactly one of 'kind' (a plain node) and 'item' (a component)");
    } else if (hasKind) {
      const std::string name =
          entry["kind"].is_string() ? entry["kind"].get<std::string>() : entry["kind"].dump();
      kind = kindFromName(name);
      if (!kind) problems.add(field + ".kind", "unknown kind '" + name + "'");
      child.kind = kind;
    } else {
      child.item = entry["item"].is_string() ? entry["item"].get<std::string>() : "";
      kind = kindOfItem(child.item);
      if (!kind) problems.add(field + ".item", "no item named '" + child.item + "' in the package");
      if (child.item == item.name) problems.add(field + ".item", "an item cannot hold itself");
    }
    if (!kind) {
      item.children.push_back(std::move(child));  // keeps its name for the transitions' checks
      continue;
    }
    if (entry.contains("look"))
      child.look = readLook(entry["look"], *kind, field + ".look", problems);
    if (entry.contains("pos")) {
      Point p;
      if (readPair(entry["pos"], p.x, p.y, field + ".pos", problems)) child.look.position = p;
    } else {
      problems.add(field + ".pos", "missing");
    }
    if (entry.contains("size")) {
      Size size;
      if (readPair(entry["size"], size.width, size.height, field + ".size", problems))
        child.look.size = size;
    } else if (!hasItem && *kind != NodeKind::Text && *kind != NodeKind::RichText) {
      problems.add(field + ".size", "missing");
    }
    if (entry.contains("anchor")) {
      if (auto anchor = readAnchor(entry["anchor"], field + ".anchor", problems))
        child.anchor = *anchor;
    }
    if (entry.contains("fillWindow")) {
      if (entry["fillWindow"].is_boolean()) {
        child.fillsWindow = entry["fillWindow"].get<bool>();
      } else {
        problems.add(field + ".fillWindow", "expected true or false");
      }
    }
    if (entry.contains("gears"))
      readGears(entry["gears"], child, *kind, item, field + ".gears", problems);
    if (child.look.defaultItem && !kindOfItem(*child.look.defaultItem) &&
        !child.look.defaultItem->starts_with("ui://")) {
      problems.add(field + ".look.defaultItem",
                   "no item named '" + *child.look.defaultItem + "' in the package");
    }
    if (child.look.relatedController && !controllerNamed(item, *child.look.relatedController)) {
      problems.add(field + ".look.controller",
                   "the item has no controller '" + *child.look.relatedController + "'");
    }
    item.children.push_back(std::move(child));
  }
}

// Carries one item between the two passes: its own fields are filled in the first, and the JSON is
// kept for reading children and transitions in the second.
struct RawItem {
  PackageItem item;
  json data;
  std::string shown;
};

}  // namespace

// Makes the folder itself the resource root, hence the empty folder name inside it.
std::unique_ptr<Package> PackageLoader::load(const std::filesystem::path& folder,
                                             const std::filesystem::path& shownAs) {
  return load(engine::Resources(folder), "", shownAs);
}

std::unique_ptr<Package> PackageLoader::load(const engine::Resources& assets,
                                             const std::string& folder,
                                             const std::filesystem::path& shownAs) {
  std::vector<std::string> problems;
  auto package = std::make_unique<Package>();
  package->folder = folder.empty() ? assets.root() : assets.root() / engine::pathFromUtf8(folder);
  // Avoids a leading slash at the root: "" gives "package.json", "ui/Main" gives
  // "ui/Main/package.json".
  const std::string inFolder = folder.empty() ? "" : folder + "/";

  const std::string shownPackage = engine::utf8(shownAs / "package.json");
  // A broken manifest does not stop the load; the items are still read for their own problems.
  if (auto manifest = readJson(assets, inFolder + "package.json", shownPackage, problems)) {
    const ProblemList where(problems, shownPackage);
    if (!manifest->is_object()) {
      where.add("(top)", "expected an object");
    } else {
      checkKeys(*manifest, {"name", "id", "dependencies", "images"}, "", where);
      package->name = requireString(*manifest, "name", "", where).value_or("");
      package->id = requireString(*manifest, "id", "", where).value_or("");
      const json deps = manifest->value("dependencies", json::array());
      if (!deps.is_array()) {
        where.add("dependencies", "expected a list of package names");
      } else {
        for (const auto& dep : deps) {
          if (dep.is_string()) package->dependencies.push_back(dep.get<std::string>());
        }
      }
      const json images = manifest->value("images", json::object());
      if (!images.is_object()) {
        where.add("images", "expected an object of image name: id");
      } else {
        // The manifest lists name to id, but the map is keyed by id, so a failed emplace means two
        // images claim one id. The first keeps it.
        for (const auto& [name, id] : images.items()) {
          if (!id.is_string() || id.get<std::string>().empty()) {
            where.add("images." + name, "expected an id");
          } else if (!package->imageNamesById.emplace(id.get<std::string>(), name).second) {
            where.add("images." + name, "id '" + id.get<std::string>() + "' is used twice");
          }
        }
      }
    }
  }

  // First every item's own fields, so children may refer to any item.
  std::vector<RawItem> raws;
  std::vector<std::string> files;
  for (std::string& file : assets.manifest().filesIn(folder)) {
    if (file.ends_with(".json") && file != inFolder + "package.json")
      files.push_back(std::move(file));
  }
  for (const std::string& image : assets.manifest().filesIn(inFolder + "images")) {
    const std::string name = image.substr(image.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // Skips names with no extension or no stem, such as ".svg". For "star.svg" the dot is at 4,
    // giving stem "star" and extension ".svg"; the comparison is case-sensitive, so ".PNG" is
    // ignored.
    if (dot == std::string::npos || dot == 0) continue;
    const std::string extension = name.substr(dot);
    const std::string stem = name.substr(0, dot);
    // An SVG wins over a PNG of the same name.
    if (extension == ".svg" || (extension == ".png" && !package->imageFiles.contains(stem)))
      package->imageFiles[stem] = assets.root() / engine::pathFromUtf8(image);
  }
  // Remembers which file first used an id, so a repeat can name both.
  std::map<std::string, std::string> fileOfId;
  for (const std::string& file : files) {
    const std::string fileName = file.substr(file.rfind('/') + 1);
    // The suffix was checked when files was filled, so the subtraction cannot wrap: "Main.json" is
    // 9 long, and less 5 leaves "Main".
    const std::string stem = fileName.substr(0, fileName.size() - std::string_view(".json").size());
    const std::string shown = engine::utf8(shownAs / engine::pathFromUtf8(fileName));
    // A value of an unexpected type deep inside is a problem of this file, like any other.
    try {
      auto data = readJson(assets, file, shown, problems);
      if (!data) continue;
      const ProblemList where(problems, shown + ": item " + stem);
      if (!data->is_object()) {
        where.add("(top)", "expected an object");
        continue;
      }
      checkKeys(*data,
                {"name", "id", "binding", "kind", "size", "look", "controllers", "children",
                 "transitions"},
                "", where);
      RawItem raw;
      raw.shown = shown;
      PackageItem& item = raw.item;
      item.file = assets.root() / engine::pathFromUtf8(file);
      // Falling back to the file stem gives later messages and lookups a name to work with. Any
      // other name is reported, so in a finished package the two agree.
      item.name = requireString(*data, "name", "", where).value_or(stem);
      if (item.name != stem) where.add("name", "'" + item.name + "' differs from the file name");
      item.id = requireString(*data, "id", "", where).value_or("");
      if (!item.id.empty()) {
        const auto [it, fresh] = fileOfId.emplace(item.id, stem);
        if (!fresh) where.add("id", "'" + item.id + "' is also the id of " + it->second);
        // Items and images are both addressed by id, so one id must not serve for both. This
        // relies on the manifest having been read.
        if (package->imageNamesById.contains(item.id))
          where.add("id", "'" + item.id + "' is also an image id");
      }
      if (data->contains("binding")) {
        item.binding = (*data)["binding"].is_string() ? (*data)["binding"].get<std::string>() : "";
        if (!isIdentifier(item.binding))
          where.add("binding", "'" + item.binding + "' is not a class name");
      }
      const std::string kindText = data->contains("kind") && !(*data)["kind"].is_string()
                                       ? (*data)["kind"].dump()
                                       : data->value("kind", std::string());
      const auto kind = kindFromName(kindText);
      if (!kind) {
        where.add("kind", "unknown kind '" + kindText + "'");
        // The item never reaches raws, so children that refer to it are reported too.
        continue;
      }
      if (!isItemKind(*kind)) {
        where.add("kind",
                  "an item is a component, button, label or progressbar, not a " + kindText);
        continue;
      }
      item.kind = *kind;
      if (!data->contains("size")) {
        where.add("size", "missing");
      } else {
        readPair((*data)["size"], item.size.width, item.size.height, "size", where);
      }
      if (data->contains("look")) item.look = readLook((*data)["look"], item.kind, "look", where);
      if (data->contains("controllers")) readControllers((*data)["controllers"], item, where);
      raw.data = std::move(*data);
      raws.push_back(std::move(raw));
    } catch (const json::exception& failure) {
      // An exception leaves before the item is added to raws, so a half-read item is not used in
      // the second pass.
      problems.push_back(shown + ": " + engine::clippedQuote(failure.what()));
    }
  }

  // Complete before any children are read, which lets them refer to items in either direction.
  std::map<std::string, NodeKind> kinds;
  for (const auto& raw : raws)
    kinds[raw.item.name] = raw.item.kind;
  const KindOfItem kindOfItem = [&](const std::string& name) -> std::optional<NodeKind> {
    const auto found = kinds.find(name);
    if (found == kinds.end()) return std::nullopt;
    return found->second;
  };
  std::set<std::string> bindings;
  for (auto& raw : raws) {
    const ProblemList where(problems, raw.shown + ": item " + raw.item.name);
    // Children come first because the checks on transitions use their names.
    try {
      if (raw.data.contains("children"))
        readChildren(raw.data["children"], raw.item, kindOfItem, where);
      if (raw.data.contains("transitions"))
        readTransitions(raw.data["transitions"], raw.item, where);
    } catch (const json::exception& failure) {
      problems.push_back(raw.shown + ": " + engine::clippedQuote(failure.what()));
    }
    if (raw.item.look.defaultItem)
      where.add("look.defaultItem", "only a list child has a default item");
    if (!raw.item.binding.empty() && !bindings.insert(raw.item.binding).second) {
      where.add("binding", "another item is bound as '" + raw.item.binding + "'");
    }
  }

  // An item that holds itself through other items would never finish building.
  std::map<std::string, const PackageItem*> byName;
  // raws no longer grows, so these pointers hold until the items are moved out at the end.
  for (const auto& raw : raws)
    byName[raw.item.name] = &raw.item;
  // Walks the child references depth first, with path holding the names on the current branch. If
  // A holds B and B holds A, path grows to A, B and the second A cannot be inserted, so the result
  // is true. It is a std::function so that the lambda can call itself.
  std::function<bool(const std::string&, std::set<std::string>&)> cyclic =
      [&](const std::string& name, std::set<std::string>& path) {
        if (!path.insert(name).second) return true;
        const auto found = byName.find(name);
        if (found != byName.end()) {
          for (const auto& child : found->second->children) {
            if (!child.item.empty() && cyclic(child.item, path)) return true;
          }
        }
        // Taking the name off again lets one item be used by several siblings without counting as
        // a loop.
        path.erase(name);
        return false;
      };
  for (const auto& raw : raws) {
    // A fresh set each time, since a true result leaves names in the old one.
    std::set<std::string> path;
    if (cyclic(raw.item.name, path)) {
      ProblemList(problems, raw.shown + ": item " + raw.item.name)
          .add("children", "the item holds itself through its children");
    }
  }

  if (!problems.empty()) throw PackageError(std::move(problems));
  // The id entry is written first, as the move below takes the item's name with it.
  for (auto& raw : raws) {
    package->itemNamesById[raw.item.id] = raw.item.name;
    package->items.emplace(raw.item.name, std::move(raw.item));
  }
  return package;
}

}  // namespace ui
