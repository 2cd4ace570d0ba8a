/*
 * Turns the JSON list of transitions into specs appended to the item. Mistakes are added to the
 * problem list under a path such as transitions[0].tracks[1].keys[2], and reading goes on, so one
 * pass can report several. What cannot be used at all, such as a track with an unknown property,
 * is left out; smaller mistakes keep the element with a default value. Within a track the property
 * is settled before the keys, because it decides the form of their values.
 */
#include "platform/ui/TransitionReader.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace ui {

using nlohmann::json;

namespace {

// An unknown name gives an empty ease, which the caller uses to detect the mistake.
engine::Tweener::Ease easeByName(const std::string& name) {
  if (name == "linear") return engine::Tweener::linear;
  if (name == "quadIn") return engine::Tweener::quadIn;
  if (name == "quadOut") return engine::Tweener::quadOut;
  if (name == "quadInOut") return engine::Tweener::quadInOut;
  if (name == "backOut") return engine::Tweener::backOut;
  return nullptr;
}

// The result decides how a track's values are read; no value means that the track cannot be used.
std::optional<TrackProperty> propertyByName(const std::string& name) {
  if (name == "alpha") return TrackProperty::Alpha;
  if (name == "x") return TrackProperty::X;
  if (name == "y") return TrackProperty::Y;
  if (name == "xy") return TrackProperty::XY;
  if (name == "scale") return TrackProperty::Scale;
  if (name == "visible") return TrackProperty::Visible;
  return std::nullopt;
}

}  // namespace

void readTransitions(const json& list, PackageItem& item, const ProblemList& problems) {
  if (!list.is_array()) {
    problems.add("transitions", "expected a list");
    return;
  }
  std::set<std::string> names;
  for (std::size_t t = 0; t < list.size(); ++t) {
    const std::string field = fmt::format("transitions[{}]", t);
    const json& entry = list[t];
    if (!entry.is_object()) {
      problems.add(field, "expected an object");
      continue;
    }
    checkKeys(entry, {"name", "tracks", "autoPlay", "times"}, field, problems);
    TransitionSpec def;
    def.name = requireString(entry, "name", field, problems).value_or("");
    // Empty names are not compared, so several nameless entries are not reported as duplicates of
    // each other. A repeated name is reported, but its transition is still added.
    if (!def.name.empty() && !names.insert(def.name).second) {
      problems.add(field + ".name", "another transition is named '" + def.name + "'");
    }
    if (entry.contains("autoPlay"))
      def.autoPlay = entry["autoPlay"].is_boolean() && entry["autoPlay"].get<bool>();
    if (entry.contains("times")) {
      // The type is tested first because get<int>() throws on a value that is not a number. Zero
      // and counts below -1 are reported and leave the default in place.
      if (!entry["times"].is_number_integer() || entry["times"].get<int>() == 0 ||
          entry["times"].get<int>() < -1) {
        problems.add(field + ".times", "expected a count of rounds (-1: for ever)");
      } else {
        def.autoPlayTimes = entry["times"].get<int>();
      }
    }
    // A missing list becomes null and is reported like one of the wrong type, and the whole
    // transition is left out. An empty list is accepted.
    const json tracks = entry.value("tracks", json());
    if (!tracks.is_array()) {
      problems.add(field + ".tracks", "expected a list");
      continue;
    }
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      const std::string where = fmt::format("{}.tracks[{}]", field, k);
      const json& raw = tracks[k];
      if (!raw.is_object()) {
        problems.add(where, "expected an object");
        continue;
      }
      checkKeys(raw, {"target", "property", "relative", "keys"}, where, problems);
      TrackSpec track;
      track.target = raw.value("target", std::string());
      // An empty target means the item itself. For an unknown name the track is kept, and
      // Transition skips it when playing.
      if (!track.target.empty() &&
          std::none_of(item.children.begin(), item.children.end(),
                       [&](const ChildSpec& c) { return c.name == track.target; })) {
        problems.add(where + ".target", "no child named '" + track.target + "'");
      }
      const std::string property = raw.value("property", std::string());
      const auto parsed = propertyByName(property);
      if (!parsed) {
        problems.add(where + ".property",
                     "unknown property '" + property + "' (alpha, x, y, xy, scale, visible)");
        continue;
      }
      track.property = *parsed;
      track.relative = raw.value("relative", false);
      const json keys = raw.value("keys", json());
      if (!keys.is_array() || keys.empty()) {
        problems.add(where + ".keys", "expected a list of keyframes");
        continue;
      }
      // These two properties take two numbers per key, the others one; Transition::applyAt makes
      // the same distinction.
      const bool pair =
          track.property == TrackProperty::XY || track.property == TrackProperty::Scale;
      // Below the smallest allowed time, so a first key at 0 passes.
      double last = -1;
      for (std::size_t n = 0; n < keys.size(); ++n) {
        const std::string at = fmt::format("{}.keys[{}]", where, n);
        const json& key = keys[n];
        if (!key.is_object()) {
          problems.add(at, "expected an object");
          continue;
        }
        checkKeys(key, {"time", "value", "ease"}, at, problems);
        KeyframeSpec frame;
        // contains() must come first: reading a missing key from a const json object is undefined.
        if (!key.contains("time") || !key["time"].is_number() || key["time"].get<double>() < 0) {
          problems.add(at + ".time", "expected a time in seconds, 0 or more");
        } else {
          frame.time = key["time"].get<double>();
          // Equal times are allowed and make a jump between two values. For times 0, 0.5, 0.5, 0.3
          // only the last is reported, and it still becomes the one the next key is compared with.
          if (frame.time < last) problems.add(at + ".time", "keyframes go forward in time");
          last = frame.time;
        }
        const json value = key.value("value", json());
        if (pair) {
          // A missing value arrives here as null.
          readPair(value, frame.a, frame.b, at + ".value", problems);
        } else if (track.property == TrackProperty::Visible && value.is_boolean()) {
          // Gives 1 or 0, on either side of the 0.5 at which Transition shows a node; a plain
          // number is accepted as well.
          frame.a = value.get<bool>() ? 1.0f : 0.0f;
        } else if (value.is_number()) {
          frame.a = value.get<float>();
        } else {
          problems.add(at + ".value", pair ? "expected [number, number]" : "expected a number");
        }
        if (key.contains("ease")) {
          // An ease that is not a string becomes an empty name and is reported as unknown.
          const std::string ease = key["ease"].is_string() ? key["ease"].get<std::string>() : "";
          frame.ease = easeByName(ease);
          if (!frame.ease) {
            problems.add(at + ".ease", "unknown ease '" + ease +
                                           "' (linear, quadIn, quadOut, quadInOut, backOut)");
            // Reading continues with an ease that can be called, so the keyframe stays usable.
            frame.ease = engine::Tweener::linear;
          }
        }
        // Reached also after a reported time or value; the field then keeps its default.
        track.keys.push_back(frame);
      }
      // The keys can still be empty here if none of the entries was an object; Transition::applyAt
      // skips such a track.
      def.tracks.push_back(std::move(track));
    }
    item.transitions.push_back(std::move(def));
  }
}

}  // namespace ui
