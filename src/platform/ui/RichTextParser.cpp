#include "platform/ui/RichTextParser.h"
#include "platform/engine/ParseNumber.h"

#include <charconv>
#include <map>
#include <optional>

namespace ui {

namespace {

struct Tag {
  std::string name;  // lower case; "/font" for a closing tag
  std::map<std::string, std::string> attributes;
  bool selfClosing = false;
  std::size_t length = 0;  // bytes of markup the tag takes
};

bool isNameChar(char c) {
  // The slash counts as part of a name, so "/font" is read whole and later matches the closing
  // name kept for its span.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// <name a='1' b="2"/> at markup[at]
std::optional<Tag> readHtmlTag(std::string_view markup, std::size_t at) {
  // The first '>' ends the tag, even one inside a quoted value. For "<br/>" the length is 5 and
  // the body "br/", which is cut to "br".
  const std::size_t close = markup.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = markup.substr(at + 1, close - at - 1);
  Tag tag;
  tag.length = close - at + 1;
  if (!body.empty() && body.back() == '/') {
    tag.selfClosing = true;
    body.remove_suffix(1);
  }
  std::size_t i = 0;
  while (i < body.size() && isNameChar(body[i]))
    ++i;
  // No name after the bracket means no tag, so "a < b > c" stays text.
  if (i == 0) return std::nullopt;
  tag.name = lower(std::string(body.substr(0, i)));
  while (i < body.size()) {
    while (i < body.size() && body[i] == ' ')
      ++i;
    const std::size_t nameStart = i;
    while (i < body.size() && body[i] != '=' && body[i] != ' ')
      ++i;
    // A word without '=' ends the reading of attributes; those read so far are kept and the tag
    // still counts.
    if (i >= body.size() || body[i] != '=') break;
    const std::string name = lower(std::string(body.substr(nameStart, i - nameStart)));
    ++i;
    if (i >= body.size()) return std::nullopt;
    const char quote = body[i];
    std::string value;
    if (quote == '\'' || quote == '"') {
      const std::size_t end = body.find(quote, i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      value = std::string(body.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t start = i;
      while (i < body.size() && body[i] != ' ')
        ++i;
      // An unquoted value runs to the next space, as in size=30.
      value = std::string(body.substr(start, i - start));
    }
    tag.attributes[name] = value;
  }
  return tag;
}

// [name=value] or [/name] at markup[at]
std::optional<Tag> readUbbTag(std::string_view markup, std::size_t at) {
  const std::size_t close = markup.find(']', at);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = markup.substr(at + 1, close - at - 1);
  Tag tag;
  tag.length = close - at + 1;
  const std::size_t equals = body.find('=');
  tag.name = lower(std::string(body.substr(0, equals)));
  // Square brackets are common in ordinary text, so only these names make a tag and something like
  // "[1]" is left as it is.
  if (tag.name != "color" && tag.name != "/color" && tag.name != "size" && tag.name != "/size" &&
      tag.name != "b" && tag.name != "/b") {
    return std::nullopt;
  }
  if (equals != std::string_view::npos)
    tag.attributes["value"] = std::string(body.substr(equals + 1));
  return tag;
}

std::optional<float> number(const std::map<std::string, std::string>& attributes,
                            const std::string& key) {
  const auto found = attributes.find(key);
  if (found == attributes.end()) return std::nullopt;
  float value = 0;
  const auto* begin = found->second.data();
  const auto result = engine::parseNumber(begin, begin + found->second.size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  // A size or width in design pixels; anything else (1e33, a negative one) counts as absent.
  constexpr float kLargestSize = 4096;
  if (!(value >= 0 && value <= kLargestSize)) return std::nullopt;
  return value;
}

// Moves i past what it consumed, by 4 for "&lt;", or by 1 when no entity matches and the '&'
// stands for itself. The character goes straight to the output, so an escaped '<' never starts a
// tag.
void appendEntity(std::string_view markup, std::size_t& i, std::string& out) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& [entity, c] : kEntities) {
    if (markup.substr(i, entity.size()) == entity) {
      out += c;
      i += entity.size();
      return;
    }
  }
  out += '&';
  ++i;
}

}  // namespace

std::vector<TextPiece> RichTextParser::parse(std::string_view markup, const TextStyle& base) {
  std::vector<TextPiece> pieces;
  // The base style stays at the bottom, so this stack is one longer than the open spans and back()
  // is valid throughout.
  std::vector<TextStyle> styles{base};
  std::vector<std::string> open;  // closing names of the open spans, innermost last
  std::string text;
  // Closes the collected text under the current style. It has to run before the style stack
  // changes, or the text would take the style of the span that follows.
  auto flush = [&] {
    if (text.empty()) return;
    TextPiece piece;
    piece.text = std::move(text);
    piece.style = styles.back();
    pieces.push_back(std::move(piece));
    text.clear();
  };
  auto push = [&](TextStyle style, std::string closing) {
    flush();
    styles.push_back(style);
    open.push_back(std::move(closing));
  };
  auto pop = [&](const std::string& closing) {
    // Only the innermost span can close. In "<b><font>x</b>" the "/b" meets "/font", so "</b>" is
    // shown as text and both spans stay open.
    if (open.empty() || open.back() != closing) return false;
    flush();
    styles.pop_back();
    open.pop_back();
    return true;
  };

  std::size_t i = 0;
  while (i < markup.size()) {
    const char c = markup[i];
    if (c == '\n') {
      flush();
      pieces.push_back({TextPiece::Kind::LineBreak, {}, styles.back(), {}, 0, 0});
      ++i;
      continue;
    }
    if (c == '&') {
      appendEntity(markup, i, text);
      continue;
    }
    std::optional<Tag> tag;
    if (c == '<') tag = readHtmlTag(markup, i);
    if (c == '[') tag = readUbbTag(markup, i);
    bool handled = false;
    if (tag) {
      // A span starts from a copy of the surrounding style, so a colour inside bold text stays
      // bold.
      TextStyle style = styles.back();
      const auto& attrs = tag->attributes;
      if (tag->name == "img") {
        flush();
        TextPiece image;
        image.kind = TextPiece::Kind::Image;
        image.style = styles.back();
        const auto src = attrs.find("src");
        image.imageUrl = src == attrs.end() ? std::string() : src->second;
        // An image without a usable width or height takes the font size for it: in text of size 30
        // it becomes 30 by 30.
        const float size = static_cast<float>(styles.back().fontSize);
        image.imageWidth = number(attrs, "width").value_or(size);
        image.imageHeight = number(attrs, "height").value_or(size);
        pieces.push_back(std::move(image));
        handled = true;
      } else if (tag->name == "br") {
        flush();
        pieces.push_back({TextPiece::Kind::LineBreak, {}, styles.back(), {}, 0, 0});
        handled = true;
      } else if (tag->name == "font" || tag->name == "color" || tag->name == "size") {
        const std::string colorKey = tag->name == "font" ? "color" : "value";
        const std::string sizeKey = tag->name == "font" ? "size" : "value";
        if (tag->name != "size") {
          if (const auto found = attrs.find(colorKey); found != attrs.end()) {
            if (auto parsed = Color::parse(found->second)) style.color = *parsed;
          }
        }
        if (tag->name != "color") {
          // The fraction is dropped: 30.7 becomes 30.
          if (const auto size = number(attrs, sizeKey)) style.fontSize = static_cast<int>(*size);
        }
        // Pushed even when the colour or size was unreadable, so that the closing tag still finds
        // its match and is not shown.
        push(style, "/" + tag->name);
        handled = true;
      } else if (tag->name == "b") {
        style.bold = true;
        push(style, "/b");
        handled = true;
      } else if (!tag->name.empty() && tag->name[0] == '/') {
        handled = pop(tag->name);
      }
    }
    if (handled) {
      i += tag->length;
    } else {
      // Only the opening character becomes text; the rest is scanned as usual, so valid tags after
      // a stray bracket still work.
      text += c;
      ++i;
    }
  }
  flush();
  return pieces;
}

std::string RichTextParser::plainText(std::string_view markup) {
  std::string out;
  // The style has no effect on the characters, so a default one will do. "<b>a</b>&amp;b" gives
  // "a&b".
  for (const TextPiece& piece : parse(markup, TextStyle{})) {
    if (piece.kind == TextPiece::Kind::Text) out += piece.text;
    if (piece.kind == TextPiece::Kind::LineBreak) out += '\n';
  }
  return out;
}

}  // namespace ui
