/*
 * Checks the way from markup to placed text: the parser splits markup into styled text, image and
 * line-break pieces, and layoutText places these as runs in lines. A measurer with fixed sizes
 * replaces real fonts, so the expected positions are plain arithmetic. The last test joins both
 * steps in a RichText node, which also resolves image addresses through a loaded package and lays
 * itself out again when the root gets another measurer.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/ui/ManualUi.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf8.h"

namespace {

// Every character 10 px wide, lines 20 px: layouts become easy to check by hand.
class FixedMeasurer final : public ui::TextMeasurer {
 public:
  // Counts code points, not bytes, so a Chinese character of three UTF-8 bytes is 10 px wide like
  // a Latin letter. The other arguments are ignored, so style never changes a width.
  float width(std::string_view text, int, bool) const override {
    return 10.0f * static_cast<float>(ui::utf8::codePointCount(text));
  }
  float lineHeight(int) const override { return 20; }
};

TEST(RichTextParser, ImageTagsBecomeImagePiecesWithTheirSize) {
  const auto pieces =
      ui::RichTextParser::parse("<img src='ui://xhsma3veyrvui' width='32' height='32'/>1.23k", {});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].kind, ui::TextPiece::Kind::Image);
  EXPECT_EQ(pieces[0].imageUrl, "ui://xhsma3veyrvui");
  EXPECT_FLOAT_EQ(pieces[0].imageWidth, 32);
  EXPECT_FLOAT_EQ(pieces[0].imageHeight, 32);
  EXPECT_EQ(pieces[1].text, "1.23k");
}

TEST(RichTextParser, SizesOutOfRangeCountAsAbsent) {
  ui::TextStyle base;
  base.fontSize = 20;
  // A size that is huge, negative, not a number or just over 4096 leaves the inherited 20 in
  // place, and the text itself is kept.
  for (const char* markup : {"[size=1e33]大[/size]", "<font size='-5'>大</font>",
                             "<font size='nan'>大</font>", "[size=4097]大[/size]"}) {
    const auto pieces = ui::RichTextParser::parse(markup, base);
    ASSERT_EQ(pieces.size(), 1u) << markup;
    EXPECT_EQ(pieces[0].style.fontSize, 20) << markup;
  }
  // 1e40 does not fit in a float. The bad width must not spoil the valid height beside it.
  const auto image = ui::RichTextParser::parse("<img src='ui://a' width='1e40' height='16'/>", {});
  ASSERT_EQ(image.size(), 1u);
  EXPECT_FLOAT_EQ(image[0].imageHeight, 16);
  EXPECT_LE(image[0].imageWidth, 4096);
}

TEST(RichTextParser, StyleSpansLineBreaksAndBrokenTags) {
  ui::TextStyle base;
  base.fontSize = 20;
  const auto pieces = ui::RichTextParser::parse(
      "a<font color='#ff0000' size='30'>红</font>[color=#00ff00]绿[/color]<br/>b &lt;c> <oops",
      base);
  // The pieces are "a", the red text, the green text, the line break and the rest. Both tag forms,
  // angle and square, work in one string, and the last piece is back at the base size.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[1].text, "红");
  EXPECT_EQ(pieces[1].style.color, (ui::Color{255, 0, 0, 255}));
  EXPECT_EQ(pieces[1].style.fontSize, 30);
  EXPECT_EQ(pieces[2].style.color, (ui::Color{0, 255, 0, 255}));
  EXPECT_EQ(pieces[3].kind, ui::TextPiece::Kind::LineBreak);
  EXPECT_EQ(pieces[4].text, "b <c> <oops") << "escapes decode, an unclosed tag stays text";
  EXPECT_EQ(pieces[4].style.fontSize, 20);
  EXPECT_EQ(ui::RichTextParser::plainText("<img src='x'/>战力：<b>11</b>"), "战力：11");
}

TEST(TextLayout, WrapsAfterWideCharactersAndAtSpacesAndAligns) {
  FixedMeasurer measurer;
  ui::TextPiece piece;
  piece.text = "灵石不足前往商店";  // 8 wide characters, 80 px
  ui::TextLayoutOptions options;
  options.wrapWidth = 50;
  options.box = {50, 100};
  options.align = ui::HAlign::Center;
  // Five characters of 10 px fill the 50 px line, so the eight split into 5 and 3. The second line
  // starts at (50 - 30) / 2 = 10 across and one line height down.
  auto layout = ui::layoutText({piece}, options, measurer);
  ASSERT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.runs[0].text, "灵石不足前");
  EXPECT_EQ(layout.runs[1].text, "往商店");
  EXPECT_FLOAT_EQ(layout.runs[1].box.x, 10) << "30 px centred in 50";
  EXPECT_FLOAT_EQ(layout.runs[1].box.y, 20);

  piece.text = "one two three";
  // "one two" takes 70 px and fits in 75, while the next word would bring the line to 130 px, so
  // the break falls at the second space.
  options.wrapWidth = 75;
  options.align = ui::HAlign::Left;
  layout = ui::layoutText({piece}, options, measurer);
  ASSERT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.runs[0].text, "one two");
  EXPECT_EQ(layout.runs[1].text, "three") << "the space at the break disappears";
}

TEST(TextLayout, InlineImagesSitInTheLineCentredWithTheText) {
  FixedMeasurer measurer;
  const auto pieces =
      ui::RichTextParser::parse("<img src='ui://Main/灵石' width='32' height='32'/>200", {});
  ui::TextLayoutOptions options;
  options.box = {200, 40};
  // The image sets the line height at 32, so the 20 px text starts at (32 - 20) / 2 = 6. The width
  // is 32 plus three digits of 10 px, which makes 62.
  const auto layout = ui::layoutText(pieces, options, measurer);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[0].kind, ui::TextRun::Kind::Image);
  EXPECT_FLOAT_EQ(layout.runs[0].box.width, 32);
  EXPECT_FLOAT_EQ(layout.runs[1].box.x, 32);
  EXPECT_FLOAT_EQ(layout.runs[1].box.y, 6) << "a 20 px line centred on the 32 px image";
  EXPECT_FLOAT_EQ(layout.contentSize.width, 62);
  EXPECT_FLOAT_EQ(layout.contentSize.height, 32);
}

TEST(RichTextNode, ResolvesImagesAndRelaysOutWhenTheRendererMeasures) {
  testing_ui::ManualUi ui;
  ui.root.packages().load("ui/Main");
  auto text = std::make_shared<ui::RichText>();
  text->setAutoSize(ui::AutoSize::Both);
  text->setText("<img src='ui://xhsma3veyrvui' width='32' height='32'/>96");
  const float estimated = text->width();
  ASSERT_EQ(text->layout().runs.size(), 2u);
  EXPECT_FALSE(text->layout().runs[0].imageFile.empty()) << "the spirit-stone icon of the package";
  // The text is not set again, so the new width can only come from a fresh layout: 32 for the
  // image plus 20 for two digits.
  ui.root.setTextMeasurer(std::make_shared<FixedMeasurer>());
  EXPECT_FLOAT_EQ(text->width(), 52) << "an auto-sized text follows the renderer's measure";
  EXPECT_NE(text->width(), estimated);
  EXPECT_EQ(text->plainText(), "96");
}

}  // namespace
