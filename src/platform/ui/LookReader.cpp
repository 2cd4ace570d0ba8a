/*
 * Turns JSON "look" objects into Look values and reports what is wrong with them as text. readLook
 * finds each key in a static table of rules, checks that the rule fits the node kind and, for a
 * controller page, that a page may change the field, then lets the rule store the value through a
 * small typed Reader. A bad field does not stop the rest, so one pass gathers the problems of a
 * whole object. The returned Look carries no error flag: callers learn about failures from the
 * ProblemList they passed in.
 */
#include "platform/ui/LookReader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

namespace ui {

using nlohmann::json;

// Const although it appends: the list belongs to the caller and is reached through a pointer, so
// readers can take a const ProblemList& and still report. That vector must outlive this object.
// where_ already holds the file and item part of the line.
void ProblemList::add(const std::string& field, const std::string& problem) const {
  out_->push_back(fmt::format("{}: {}: {}", where_, field, problem));
}

// Only reports, and leaves the object as it is. An empty `allowed` makes every key a problem.
void checkKeys(const json& object, std::initializer_list<std::string_view> allowed,
               const std::string& field, const ProblemList& problems) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      // At the top level `field` is empty and the key stands alone; deeper down it becomes a path,
      // so key "x" under field "look" is reported as "look.x".
      problems.add(field.empty() ? key : field + "." + key, "unknown field");
    }
  }
}

// Gives a value only when the key exists and holds a string with at least one character; each
// failure adds exactly one problem, so callers need not report again.
std::optional<std::string> requireString(const json& object, const char* key,
                                         const std::string& field, const ProblemList& problems) {
  // This must come before the indexing below: operator[] on a const json object requires the key
  // to exist. contains() is also false for a value that is no object, which is then reported as
  // "missing".
  if (!object.contains(key)) {
    problems.add(field.empty() ? key : field + "." + key, "missing");
    return std::nullopt;
  }
  // The type test comes first because get<std::string>() throws on a value that is not a string.
  if (!object[key].is_string() || object[key].get<std::string>().empty()) {
    problems.add(field.empty() ? key : field + "." + key, "expected a non-empty string");
    return std::nullopt;
  }
  return object[key].get<std::string>();
}

namespace {

// Sizes, positions and factors of a layout in design pixels: anything beyond is a typo.
constexpr double kLargestLayoutNumber = 1e6;

// The value must already be known to be a number, as get<double>() throws otherwise. The
// comparison is done in double, before callers narrow to float, so 1e39 is refused here rather
// than exceeding what a float can hold. Both limits themselves are accepted.
bool inLayoutRange(const json& value) {
  const double number = value.get<double>();
  return number >= -kLargestLayoutNumber && number <= kLargestLayoutNumber;
}

}  // namespace

// Writes a and b only after both numbers have passed, so on false the caller's variables are
// unchanged: [3, 2000000] does not leave 3 in a.
bool readPair(const json& value, float& a, float& b, const std::string& field,
              const ProblemList& problems) {
  // The size test has to precede value[0] and value[1], since indexing a const array past its end
  // is undefined.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    problems.add(field, "expected [number, number]");
    return false;
  }
  if (!inLayoutRange(value[0]) || !inLayoutRange(value[1])) {
    // The limits are spelled out in this text and in Reader::number(), so changing
    // kLargestLayoutNumber means changing both messages too.
    problems.add(field, "expected numbers between -1000000 and 1000000");
    return false;
  }
  a = value[0].get<float>();
  b = value[1].get<float>();
  return true;
}

namespace {

using KindMask = unsigned;
// Gives each kind its own bit, so a set of kinds is an OR of bits and membership is one AND. This
// holds only while the enum's values stay below the number of bits in unsigned, because a larger
// shift is undefined.
constexpr KindMask bit(NodeKind kind) {
  return 1u << static_cast<unsigned>(kind);
}
// Every bit is set, so a kind added to NodeKind later takes these fields without a change here.
// The named sets below must be extended by hand.
constexpr KindMask kAll = ~0u;
constexpr KindMask kTexts =
    bit(NodeKind::Text) | bit(NodeKind::RichText) | bit(NodeKind::TextInput);
constexpr KindMask kTitled = bit(NodeKind::Button) | bit(NodeKind::Label);
constexpr KindMask kComponents = bit(NodeKind::Component) | bit(NodeKind::Button) |
                                 bit(NodeKind::Label) | bit(NodeKind::ProgressBar) |
                                 bit(NodeKind::List);
constexpr KindMask kTinted =
    bit(NodeKind::Image) | bit(NodeKind::Loader) | bit(NodeKind::MovieClip);

// A typed view of one JSON value. Each method returns the converted value, or reports a problem
// under `field` and returns nothing. It holds references only, so it is valid just for the call it
// is built for and must not be kept.
struct Reader {
  const json& value;
  const std::string& field;
  const ProblemList& problems;

  std::optional<float> number() const {
    if (!value.is_number()) return fail<float>("expected a number");
    if (!inLayoutRange(value)) return fail<float>("expected a number between -1000000 and 1000000");
    return value.get<float>();
  }
  std::optional<int> integer() const {
    // A number written with a fraction, such as 2.0, is stored by the JSON library as floating
    // point and is refused here.
    if (!value.is_number_integer()) return fail<int>("expected a whole number");
    return value.get<int>();
  }
  std::optional<bool> boolean() const {
    if (!value.is_boolean()) return fail<bool>("expected true or false");
    return value.get<bool>();
  }
  std::optional<std::string> text() const {
    if (!value.is_string()) return fail<std::string>("expected a string");
    return value.get<std::string>();
  }
  std::optional<Color> color() const {
    if (!value.is_string()) return fail<Color>("expected a colour \"#rrggbb\" or \"#aarrggbb\"");
    auto parsed = Color::parse(value.get<std::string>());
    if (!parsed) return fail<Color>("'" + value.get<std::string>() + "' is not a colour");
    return parsed;
  }
  std::optional<Point> pair() const {
    Point p;
    // readPair does the reporting, so this must not call fail() as well, or one mistake would be
    // listed twice.
    if (!readPair(value, p.x, p.y, field, problems)) return std::nullopt;
    return p;
  }
  // Matches the string against the names in order, case included, and builds the list of allowed
  // names on the way for the error message. For "align", the string "centre" yields "'centre' is
  // none of left, center, right".
  template <class E>
  std::optional<E> choice(std::initializer_list<std::pair<std::string_view, E>> names) const {
    std::string allowed;
    for (const auto& [name, e] : names) {
      if (value.is_string() && value.get<std::string>() == name) return e;
      allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    }
    // A value that is not a string is shown as its JSON text, so 3 appears as 3 and not as '3'.
    const std::string got = value.is_string() ? "'" + value.get<std::string>() + "'" : value.dump();
    return fail<E>(fmt::format("{} is none of {}", got, allowed));
  }
  // Lets a reader report and return in one statement. T has to be named by the caller, since
  // nothing in the arguments tells it.
  template <class T>
  std::optional<T> fail(const std::string& problem) const {
    problems.add(field, problem);
    return std::nullopt;
  }
};

// One row of the table. `read` does no check of kind or page itself; readLook must have tested
// `kinds` and `page` before calling it. `name` does not own its text, which is fine for the string
// literals used below.
struct FieldRule {
  std::string_view name;
  KindMask kinds;
  bool page;  // a controller page may change it
  std::function<void(const Reader&, Look&)> read;
};

// Built once, on the first call, and shared by reference afterwards. Rows are found by name, so
// their order is only for the reader, but names must be unique: the lookup keeps the last match.
// Most rows assign the Reader's optional directly, so a failed read leaves that field unset.
// "text" and "title" share l.text, and "url" and "icon" share l.url; this works because no kind
// accepts both names of a pair.
const std::vector<FieldRule>& rules() {
  static const std::vector<FieldRule> table = {
      {"pos", kAll, true, [](const Reader& r, Look& l) { l.position = r.pair(); }},
      {"size", kAll, true,
       [](const Reader& r, Look& l) {
         // Unlike a plain pair, a size is stored only when neither side is negative: [100, -5] is
         // reported and l.size stays unset, while [0, 0] is accepted.
         if (auto p = r.pair()) {
           if (p->x < 0 || p->y < 0) {
             r.problems.add(r.field, "a size cannot be negative");
           } else {
             l.size = Size{p->x, p->y};
           }
         }
       }},
      {"alpha", kAll, true,
       [](const Reader& r, Look& l) {
         // The value is stored before the range check, so a number outside 0 to 1 is reported and
         // also stays in the look; Node::setAlpha clamps it when it is applied.
         l.alpha = r.number();
         if (l.alpha && (*l.alpha < 0 || *l.alpha > 1)) r.problems.add(r.field, "alpha is 0 to 1");
       }},
      {"visible", kAll, true, [](const Reader& r, Look& l) { l.visible = r.boolean(); }},
      {"grey", kAll, true, [](const Reader& r, Look& l) { l.grey = r.boolean(); }},
      {"touchable", kAll, true, [](const Reader& r, Look& l) { l.touchable = r.boolean(); }},
      {"pivot", kAll, false, [](const Reader& r, Look& l) { l.pivot = r.pair(); }},
      {"scale", kAll, true, [](const Reader& r, Look& l) { l.scale = r.pair(); }},

      {"text", kTexts, true, [](const Reader& r, Look& l) { l.text = r.text(); }},
      {"title", kTitled, true, [](const Reader& r, Look& l) { l.text = r.text(); }},
      {"fontSize", kTexts | kTitled, true,
       [](const Reader& r, Look& l) {
         // The optional is tested first because integer() has already reported a value of the
         // wrong type; this check adds a problem only for whole numbers of 0 or less.
         l.fontSize = r.integer();
         if (l.fontSize && *l.fontSize <= 0) r.problems.add(r.field, "a font size is above 0");
       }},
      {"color", kTexts | kTitled | kTinted, true,
       [](const Reader& r, Look& l) { l.color = r.color(); }},
      {"align", kTexts | bit(NodeKind::Loader), false,
       [](const Reader& r, Look& l) {
         l.align = r.choice<HAlign>(
             {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
       }},
      {"valign", kTexts | bit(NodeKind::Loader), false,
       [](const Reader& r, Look& l) {
         l.valign = r.choice<VAlign>(
             {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}});
       }},
      {"autoSize", kTexts, false,
       [](const Reader& r, Look& l) {
         l.autoSize = r.choice<AutoSize>({{"none", AutoSize::None},
                                          {"both", AutoSize::Both},
                                          {"height", AutoSize::Height},
                                          {"shrink", AutoSize::Shrink}});
       }},
      {"singleLine", kTexts, false, [](const Reader& r, Look& l) { l.singleLine = r.boolean(); }},
      {"bold", kTexts, false, [](const Reader& r, Look& l) { l.bold = r.boolean(); }},
      {"stroke", kTexts, false, [](const Reader& r, Look& l) { l.strokeColor = r.color(); }},
      {"strokeSize", kTexts, false, [](const Reader& r, Look& l) { l.strokeSize = r.number(); }},
      {"lineSpacing", kTexts, false, [](const Reader& r, Look& l) { l.lineSpacing = r.number(); }},
      {"prompt", bit(NodeKind::TextInput), false,
       [](const Reader& r, Look& l) { l.prompt = r.text(); }},
      {"maxLength", bit(NodeKind::TextInput), false,
       [](const Reader& r, Look& l) { l.maxLength = r.integer(); }},
      {"digitsOnly", bit(NodeKind::TextInput), false,
       [](const Reader& r, Look& l) { l.digitsOnly = r.boolean(); }},
      {"password", bit(NodeKind::TextInput), false,
       [](const Reader& r, Look& l) { l.password = r.boolean(); }},

      {"image", bit(NodeKind::Image), true, [](const Reader& r, Look& l) { l.image = r.text(); }},
      {"url", bit(NodeKind::Loader), true, [](const Reader& r, Look& l) { l.url = r.text(); }},
      {"icon", kTitled, true, [](const Reader& r, Look& l) { l.url = r.text(); }},
      {"fillMode", bit(NodeKind::Loader), false,
       [](const Reader& r, Look& l) {
         l.fill = r.choice<LoaderFill>({{"none", LoaderFill::None},
                                        {"scale", LoaderFill::Scale},
                                        {"scaleFree", LoaderFill::ScaleFree}});
       }},

      {"shape", bit(NodeKind::Shape), false,
       [](const Reader& r, Look& l) {
         l.shape =
             r.choice<ShapeType>({{"rect", ShapeType::Rect}, {"ellipse", ShapeType::Ellipse}});
       }},
      {"fill", bit(NodeKind::Shape), true,
       [](const Reader& r, Look& l) { l.fillColor = r.color(); }},
      {"line", bit(NodeKind::Shape), false,
       [](const Reader& r, Look& l) { l.lineColor = r.color(); }},
      {"lineSize", bit(NodeKind::Shape), false,
       [](const Reader& r, Look& l) { l.lineSize = r.number(); }},
      {"radius", bit(NodeKind::Shape), false,
       [](const Reader& r, Look& l) { l.radius = r.number(); }},

      {"frames", bit(NodeKind::MovieClip), false,
       [](const Reader& r, Look& l) {
         // An empty list is refused as well, so a look that sets frames has at least one.
         if (!r.value.is_array() || r.value.empty()) {
           r.problems.add(r.field, "expected a list of image names");
           return;
         }
         // Filled on the side and moved in at the end, so a bad entry never leaves a shortened
         // animation in the look.
         std::vector<std::string> frames;
         for (std::size_t i = 0; i < r.value.size(); ++i) {
           if (!r.value[i].is_string()) {
             // The index is part of the reported field: a bad third entry under "look" reads
             // "look.frames[2]". Reading stops at the first bad entry.
             r.problems.add(fmt::format("{}[{}]", r.field, i), "expected an image name");
             return;
           }
           frames.push_back(r.value[i].get<std::string>());
         }
         l.frames = std::move(frames);
       }},
      {"interval", bit(NodeKind::MovieClip), false,
       [](const Reader& r, Look& l) {
         // Stored before the check, like alpha; MovieClip::setInterval raises whatever it is given
         // to at least 0.01 seconds.
         l.interval = r.number();
         if (l.interval && *l.interval <= 0) r.problems.add(r.field, "an interval is above 0");
       }},
      {"playing", bit(NodeKind::MovieClip), false,
       [](const Reader& r, Look& l) { l.playing = r.boolean(); }},
      {"loop", bit(NodeKind::MovieClip), false,
       [](const Reader& r, Look& l) { l.loop = r.boolean(); }},

      {"layout", bit(NodeKind::List), false,
       [](const Reader& r, Look& l) {
         l.layout = r.choice<ListLayout>({{"column", ListLayout::Column},
                                          {"row", ListLayout::Row},
                                          {"flowH", ListLayout::FlowHorizontal},
                                          {"flowV", ListLayout::FlowVertical}});
       }},
      {"lineGap", bit(NodeKind::List), false,
       [](const Reader& r, Look& l) { l.lineGap = r.number(); }},
      {"columnGap", bit(NodeKind::List), false,
       [](const Reader& r, Look& l) { l.columnGap = r.number(); }},
      {"lineItems", bit(NodeKind::List), false,
       [](const Reader& r, Look& l) { l.lineItems = r.integer(); }},
      {"defaultItem", bit(NodeKind::List), false,
       [](const Reader& r, Look& l) { l.defaultItem = r.text(); }},
      {"selection", bit(NodeKind::List), false,
       [](const Reader& r, Look& l) {
         l.selection = r.choice<SelectionMode>(
             {{"none", SelectionMode::None}, {"single", SelectionMode::Single}});
       }},

      {"value", bit(NodeKind::ProgressBar), false,
       [](const Reader& r, Look& l) {
         // Assigned only on success, so a failed read leaves what the Look held before. "max"
         // below works the same way.
         if (auto v = r.number()) l.value = *v;
       }},
      {"max", bit(NodeKind::ProgressBar), false,
       [](const Reader& r, Look& l) {
         if (auto v = r.number()) l.max = *v;
       }},
      {"titleType", bit(NodeKind::ProgressBar), false,
       [](const Reader& r, Look& l) {
         l.titleType = r.choice<ProgressTitle>({{"none", ProgressTitle::None},
                                                {"percent", ProgressTitle::Percent},
                                                {"valueAndMax", ProgressTitle::ValueAndMax},
                                                {"value", ProgressTitle::Value}});
       }},

      {"mode", bit(NodeKind::Button), false,
       [](const Reader& r, Look& l) {
         l.mode = r.choice<ButtonMode>({{"common", ButtonMode::Common},
                                        {"check", ButtonMode::Check},
                                        {"radio", ButtonMode::Radio}});
       }},
      {"selected", bit(NodeKind::Button), false,
       [](const Reader& r, Look& l) { l.selected = r.boolean(); }},
      {"sound", bit(NodeKind::Button), false,
       [](const Reader& r, Look& l) { l.sound = r.boolean(); }},
      {"controller", bit(NodeKind::Button), false,
       [](const Reader& r, Look& l) { l.relatedController = r.text(); }},
      {"page", bit(NodeKind::Button), false,
       [](const Reader& r, Look& l) { l.relatedPage = r.integer(); }},

      {"opaque", kComponents, false, [](const Reader& r, Look& l) { l.opaque = r.boolean(); }},
      {"clip", kComponents, false, [](const Reader& r, Look& l) { l.clip = r.boolean(); }},
  };
  return table;
}

}  // namespace

// Anything but an object gives one problem and an untouched Look. Otherwise the result holds
// whatever could be read, so a caller that must refuse bad input has to compare problems.count()
// before and after.
Look readLook(const json& object, NodeKind kind, const std::string& field,
              const ProblemList& problems, bool pageOnly) {
  Look look;
  if (!object.is_object()) {
    problems.add(field, "expected an object");
    return look;
  }
  for (const auto& [key, value] : object.items()) {
    // Needs to be a named variable: the Reader made below keeps a reference to it while the rule
    // runs.
    const std::string where = field + "." + key;
    const FieldRule* rule = nullptr;
    for (const FieldRule& candidate : rules()) {
      if (candidate.name == key) rule = &candidate;
    }
    // The checks run from general to specific, so a key gets one reason at most from here. For
    // example, "interval" on an Image fails on the kind, and "pivot" passes for every kind but
    // fails when pageOnly is set.
    if (!rule) {
      problems.add(where, "unknown field");
    } else if ((rule->kinds & bit(kind)) == 0) {
      problems.add(where, fmt::format("a {} has no '{}'", kindName(kind), key));
    } else if (pageOnly && !rule->page) {
      problems.add(where, fmt::format("'{}' cannot change with a controller page", key));
    } else {
      rule->read(Reader{value, where, problems}, look);
    }
  }
  return look;
}

}  // namespace ui
