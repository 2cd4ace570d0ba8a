#include "platform/sdl/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Loader.h"
#include "platform/ui/MovieClip.h"
#include "platform/ui/Root.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace sdl {

namespace {

Colour colourOf(ui::Color colour, float alpha, bool grey) {
  // The alpha is faded before greying, so both paths carry the same fade.
  const Colour faded = Colour{colour.r, colour.g, colour.b, colour.a}.faded(alpha);
  return grey ? faded.greyed() : faded;
}

RectF pixels(const ui::Transform& transform, const ui::Rect& local) {
  const ui::Rect rect = transform.apply(local);
  return {rect.x, rect.y, rect.width, rect.height};
}

// The share of the spare room that goes before the content: with 40 pixels to spare, centring puts
// 20 in front.
float alignFraction(ui::HAlign align) {
  return align == ui::HAlign::Left ? 0.0f : align == ui::HAlign::Center ? 0.5f : 1.0f;
}
float alignFraction(ui::VAlign align) {
  return align == ui::VAlign::Top ? 0.0f : align == ui::VAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace

void TreeRenderer::draw(const ui::Root& root) {
  nodesDrawn_ = 0;
  canvas_.clear(background_);
  const float scale = root.contentScale();
  contentScale_ = scale;
  // Design pixels to output pixels; the root's own transform comes on top.
  drawNode(root, ui::Transform{scale, scale, 0, 0}, 1.0f, false);
}

SizeI TreeRenderer::restSize(float designWidth, float designHeight) const {
  // Rounded to whole pixels and never below 1: 33.4 design pixels at a content scale of 1.5 make
  // 50.
  return {std::max(1, static_cast<int>(std::lround(designWidth * contentScale_))),
          std::max(1, static_cast<int>(std::lround(designHeight * contentScale_)))};
}

void TreeRenderer::drawNode(const ui::Node& node, const ui::Transform& parent, float alpha,
                            bool grey) {
  if (!node.isVisible()) return;
  alpha *= node.alpha();
  if (alpha <= 0.002f) return;
  grey = grey || node.grayed();
  const ui::Transform transform = parent.then(node.localTransform());
  const RectF box = pixels(transform, {0, 0, node.width(), node.height()});

  switch (node.kind()) {
    case ui::NodeKind::Shape:
      if (canvas_.mayShow(box)) {
        drawShape(static_cast<const ui::Shape&>(node), box, transform.scaleX, alpha, grey);
      }
      break;
    case ui::NodeKind::Image:
      if (const auto& image = static_cast<const ui::Image&>(node); !image.file().empty()) {
        if (canvas_.mayShow(box)) {
          canvas_.drawImage(image.file(), box, colourOf(image.color(), alpha, false), grey,
                            restSize(node.width(), node.height()));
        }
      }
      break;
    case ui::NodeKind::MovieClip:
      if (const auto& clip = static_cast<const ui::MovieClip&>(node); canvas_.mayShow(box)) {
        if (const auto file = clip.frameFile(); !file.empty()) {
          canvas_.drawImage(file, box, colourOf(clip.color(), alpha, false), grey,
                            restSize(node.width(), node.height()));
        }
      }
      break;
    case ui::NodeKind::Loader:
      drawLoader(static_cast<const ui::Loader&>(node), transform, alpha, grey);
      break;
    case ui::NodeKind::Text:
    case ui::NodeKind::RichText:
    case ui::NodeKind::TextInput:
      drawText(static_cast<const ui::Text&>(node), transform, alpha, grey);
      break;
    case ui::NodeKind::Component:
    case ui::NodeKind::Button:
    case ui::NodeKind::Label:
    case ui::NodeKind::List:
    case ui::NodeKind::ProgressBar:
      break;  // drawn by their children
  }
  ++nodesDrawn_;

  const auto* component = dynamic_cast<const ui::Component*>(&node);
  if (!component || component->children().empty()) return;
  const bool clips = component->clipsChildren();
  if (clips) {
    if (!canvas_.mayShow(box)) return;
    canvas_.pushClip(box);
  }
  if (!canvas_.clippedAway()) {
    const ui::Point offset = component->childOffset();
    const ui::Transform children = transform.then(ui::Transform{1, 1, offset.x, offset.y});
    for (const auto& child : component->children())
      drawNode(*child, children, alpha, grey);
  }
  if (clips) canvas_.popClip();
}

void TreeRenderer::drawShape(const ui::Shape& shape, const RectF& box, float scale, float alpha,
                             bool grey) {
  const Colour fill = colourOf(shape.fillColor(), alpha, grey);
  const Colour line = colourOf(shape.lineColor(), alpha, grey);
  const float lineWidth = shape.lineSize() > 0 ? std::max(1.0f, shape.lineSize() * scale) : 0;
  if (shape.type() == ui::ShapeType::Ellipse) {
    canvas_.fillEllipse(box, fill);
    if (lineWidth > 0) canvas_.strokeEllipse(box, line, lineWidth);
    return;
  }
  const float radius = shape.cornerRadius() * scale;
  canvas_.fillRoundedRect(box, radius, fill);
  if (lineWidth > 0) canvas_.strokeRoundedRect(box, radius, line, lineWidth);
}

void TreeRenderer::drawText(const ui::Text& text, const ui::Transform& transform, float alpha,
                            bool grey) {
  const ui::TextLayout& layout = text.layout();
  const float scale = transform.scaleY;
  const int outline = text.strokeSize() > 0
                          ? std::max(1, static_cast<int>(std::lround(text.strokeSize() * scale)))
                          : 0;
  const Colour stroke = colourOf(text.strokeColor(), alpha, grey);
  for (const ui::TextRun& run : layout.runs) {
    const RectF box = pixels(transform, run.box);
    if (!canvas_.mayShow({box.x - outline, box.y - outline, box.width + 2 * outline + 1,
                          box.height + 2 * outline + 1})) {
      continue;
    }
    if (run.kind == ui::TextRun::Kind::Image) {
      if (!run.imageFile.empty()) {
        canvas_.drawImage(run.imageFile, box, colourOf(ui::Color::white(), alpha, false), grey,
                          restSize(run.box.width, run.box.height));
      }
      continue;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * scale)));
    const TextKey key{run.text, {.pixelSize = pixelSize, .bold = run.bold, .outline = outline}, 0};
    // The stroke widens the texture on every side; the glyphs stay where the layout put them.
    canvas_.drawText(key, box.x - static_cast<float>(outline), box.y - static_cast<float>(outline),
                     colourOf(run.color, alpha, grey), stroke);
  }
  if (text.kind() == ui::NodeKind::TextInput) {
    const auto& input = static_cast<const ui::TextInput&>(text);
    if (input.focused()) {
      RectF caret = pixels(transform, input.caretRect());
      caret.width = std::max(1.0f, std::round(caret.width));
      canvas_.fillRect(caret, colourOf(input.color(), alpha, grey));
    }
  }
}

void TreeRenderer::drawLoader(const ui::Loader& loader, const ui::Transform& transform, float alpha,
                              bool grey) {
  if (loader.file().empty()) return;
  const float width = loader.width(), height = loader.height();
  ui::Rect area{0, 0, width, height};
  if (loader.fill() != ui::LoaderFill::ScaleFree) {
    const auto natural = canvas_.images().naturalSize(loader.file());
    if (!natural || natural->width <= 0 || natural->height <= 0) return;
    float shownWidth = static_cast<float>(natural->width);
    float shownHeight = static_cast<float>(natural->height);
    if (loader.fill() == ui::LoaderFill::Scale) {
      const float fit = std::min(width / shownWidth, height / shownHeight);
      shownWidth *= fit;
      shownHeight *= fit;
    }
    area = {(width - shownWidth) * alignFraction(loader.align()),
            (height - shownHeight) * alignFraction(loader.verticalAlign()), shownWidth,
            shownHeight};
  }
  const RectF box = pixels(transform, area);
  if (canvas_.mayShow(box)) {
    canvas_.drawImage(loader.file(), box, colourOf(loader.color(), alpha, false), grey,
                      restSize(area.width, area.height));
  }
}

}  // namespace sdl
