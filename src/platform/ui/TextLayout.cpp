/*
 * Turns styled pieces into positioned runs in three passes. Text is first cut into measured
 * tokens, which go one by one onto the last line or start a new one. The tokens of each line are
 * then merged into runs, and the runs are set side by side from x = 0. Only when the height of the
 * whole text is known are the runs shifted to their aligned place in the box. Text sizes come from
 * the measurer at the scaled, rounded font size, which the runs carry on.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

// The smallest unit that wrapping moves as a whole: a word, one wide character, a stretch of
// spaces or an image. Width and height already include the font scale.
struct Token {
  bool image = false;
  bool space = false;
  std::string text;
  TextStyle style;
  std::string imageUrl;
  float width = 0;
  float height = 0;
};

// The width here is a sum of token widths that serves the wrap decision; the merged runs are
// measured anew for their final positions.
struct Line {
  std::vector<Token> tokens;
  float width = 0;
};

// Rounds to the nearest whole size and never goes below 1, so a strong shrink still leaves a
// usable font: 24 at scale 0.55 gives 13.
int scaled(int fontSize, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

// Splits a string into words, single wide characters and runs of spaces.
void tokenize(const TextPiece& piece, float scale, const TextMeasurer& measurer,
              std::vector<Token>& out) {
  const std::string& text = piece.text;
  TextStyle style = piece.style;
  style.fontSize = scaled(style.fontSize, scale);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = utf8::decode(text, i);
    Token token;
    token.style = style;
    if (c == ' ' || c == '\t') {
      token.space = true;
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    } else if (utf8::isWide(c)) {
      // A wide character stands alone as a token, which is what lets a line break before or after
      // it without a space.
      i += utf8::sequenceLength(text, i);
    } else {
      // Starts again at the token's first character, already known to be neither space nor wide,
      // so the loop moves forward at least once and the token is not empty.
      while (i < text.size()) {
        const char32_t next = utf8::decode(text, i);
        if (next == ' ' || next == '\t' || utf8::isWide(next)) break;
        i += utf8::sequenceLength(text, i);
      }
    }
    token.text = text.substr(start, i - start);
    token.width = measurer.width(token.text, style.fontSize, style.bold);
    token.height = measurer.lineHeight(style.fontSize);
    out.push_back(std::move(token));
  }
}

// Cuts a token wider than a line into pieces that fit (at least one character each).
std::vector<Token> splitWide(const Token& token, float wrapWidth, const TextMeasurer& measurer) {
  std::vector<Token> parts;
  std::size_t start = 0;
  const std::string& text = token.text;
  while (start < text.size()) {
    // The first character is taken without measuring. Even when it is wider than the line, each
    // round consumes something and the loop ends.
    std::size_t end = start + utf8::sequenceLength(text, start);
    while (end < text.size()) {
      const std::size_t next = end + utf8::sequenceLength(text, end);
      if (measurer.width(std::string_view(text).substr(start, next - start), token.style.fontSize,
                         token.style.bold) > wrapWidth) {
        break;
      }
      end = next;
    }
    // The copy keeps style and height, which cutting does not change; text and width are replaced.
    Token part = token;
    part.text = text.substr(start, end - start);
    part.width = measurer.width(part.text, part.style.fontSize, part.style.bold);
    parts.push_back(std::move(part));
    start = end;
  }
  return parts;
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.color == b.color && a.bold == b.bold;
}

}  // namespace

TextLayout layoutText(const std::vector<TextPiece>& pieces, const TextLayoutOptions& options,
                      const TextMeasurer& measurer) {
  // There is at least one line from the start, so lines.back() is valid, and an empty text still
  // counts as one line with a height.
  std::vector<Line> lines(1);
  int baseFontSize = 24;
  bool baseSet = false;
  auto place = [&](Token token) {
    Line* line = &lines.back();
    // The test for an empty line lets an image wider than the wrap width stand on a line of its
    // own instead of opening new lines without placing it.
    if (options.wrapWidth > 0 && !line->tokens.empty() &&
        line->width + token.width > options.wrapWidth) {
      if (token.space) return;  // a space at a break disappears
      lines.emplace_back();
      // Adding a line can move the vector's storage, so the pointer must be taken again.
      line = &lines.back();
    }
    // Spaces do not indent a line after a wrap or a line break; on the first line leading spaces
    // stay.
    if (token.space && line->tokens.empty() && lines.size() > 1) return;
    line->width += token.width;
    line->tokens.push_back(std::move(token));
  };

  for (const TextPiece& piece : pieces) {
    // The first text piece sets the height of empty lines, wherever they stand; an image before it
    // does not count.
    if (!baseSet && piece.kind == TextPiece::Kind::Text) {
      baseFontSize = scaled(piece.style.fontSize, options.fontScale);
      baseSet = true;
    }
    switch (piece.kind) {
      case TextPiece::Kind::LineBreak:
        lines.emplace_back();
        break;
      case TextPiece::Kind::Image: {
        Token token;
        token.image = true;
        token.imageUrl = piece.imageUrl;
        token.width = piece.imageWidth * options.fontScale;
        token.height = piece.imageHeight * options.fontScale;
        place(std::move(token));
        break;
      }
      case TextPiece::Kind::Text: {
        std::vector<Token> tokens;
        tokenize(piece, options.fontScale, measurer, tokens);
        for (Token& token : tokens) {
          // Spaces are left whole however wide they are, since place() can drop them at a break.
          if (options.wrapWidth > 0 && token.width > options.wrapWidth && !token.space) {
            for (Token& part : splitWide(token, options.wrapWidth, measurer))
              place(std::move(part));
          } else {
            place(std::move(token));
          }
        }
        break;
      }
    }
  }

  // Merge neighbouring tokens of one style into runs; measure each run as a whole.
  TextLayout layout;
  std::vector<float> lineHeights;
  std::vector<std::vector<TextRun>> lineRuns;
  for (Line& line : lines) {
    // Trailing spaces would push centred and right-aligned text off its place. A line of spaces
    // alone becomes empty here and gets the base font's height.
    while (!line.tokens.empty() && line.tokens.back().space)
      line.tokens.pop_back();
    std::vector<TextRun> runs;
    float height = line.tokens.empty() ? measurer.lineHeight(baseFontSize) : 0;
    for (const Token& token : line.tokens) {
      height = std::max(height, token.height);
      if (token.image) {
        TextRun run;
        run.kind = TextRun::Kind::Image;
        run.imageUrl = token.imageUrl;
        run.box = {0, 0, token.width, token.height};
        runs.push_back(std::move(run));
        continue;
      }
      // Runs also merge across pieces when the styles match; an image between two texts keeps them
      // apart.
      if (!runs.empty() && runs.back().kind == TextRun::Kind::Text &&
          sameStyle({runs.back().fontSize, runs.back().color, runs.back().bold}, token.style)) {
        runs.back().text += token.text;
        continue;
      }
      TextRun run;
      run.text = token.text;
      run.fontSize = token.style.fontSize;
      run.color = token.style.color;
      run.bold = token.style.bold;
      runs.push_back(std::move(run));
    }
    float x = 0;
    for (TextRun& run : runs) {
      if (run.kind == TextRun::Kind::Text) {
        // The width of a joined string can differ from the sum of its words' widths, so x advances
        // by this measurement and not by the line's width.
        run.box.width = measurer.width(run.text, run.fontSize, run.bold);
        run.box.height = measurer.lineHeight(run.fontSize);
      }
      run.box.x = x;
      x += run.box.width;
    }
    layout.contentSize.width = std::max(layout.contentSize.width, x);
    lineHeights.push_back(height);
    lineRuns.push_back(std::move(runs));
  }

  float total = 0;
  for (std::size_t i = 0; i < lineHeights.size(); ++i) {
    // Spacing goes between lines only: three lines of 30 with a spacing of 5 make 100.
    total += lineHeights[i] + (i > 0 ? options.lineSpacing : 0);
  }
  layout.contentSize.height = total;
  layout.lineCount = static_cast<int>(lines.size());

  const float boxWidth = std::max(options.box.width, 0.0f);
  const float boxHeight = std::max(options.box.height, 0.0f);
  float y = 0;
  // A text taller than the box gives a negative y and sticks out evenly at both ends: a height of
  // 100 in a box of 50 starts at -25.
  if (options.valign == VAlign::Middle) y = (boxHeight - total) / 2;
  if (options.valign == VAlign::Bottom) y = boxHeight - total;
  for (std::size_t i = 0; i < lineRuns.size(); ++i) {
    if (i > 0) y += options.lineSpacing;
    float lineWidth = 0;
    // The right edge of the last run is the line's width, because the runs still start at x = 0; a
    // line without runs keeps 0.
    for (const TextRun& run : lineRuns[i])
      lineWidth = run.box.right();
    float offset = 0;
    if (options.align == HAlign::Center) offset = (boxWidth - lineWidth) / 2;
    if (options.align == HAlign::Right) offset = boxWidth - lineWidth;
    for (TextRun& run : lineRuns[i]) {
      run.box.x += offset;
      run.box.y = y + (lineHeights[i] - run.box.height) / 2;  // runs share the line's centre
      layout.runs.push_back(std::move(run));
    }
    y += lineHeights[i];
  }
  return layout;
}

}  // namespace ui
