#include "platform/draw/TreeRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/draw/Painter.h"
#include "platform/ui/Image.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/MovieClip.h"
#include "platform/ui/Root.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace draw {

namespace {

ui::Color colourOf(ui::Color colour, float alpha, bool grey) {
  const ui::Color faded = colour.faded(alpha);
  return grey ? faded.greyed() : faded;
}

// Only these kinds are components (a cast by kind: this runs for every node, every frame).
bool isComponentKind(ui::NodeKind kind) {
  return kind == ui::NodeKind::Component || kind == ui::NodeKind::Button ||
         kind == ui::NodeKind::Label || kind == ui::NodeKind::List ||
         kind == ui::NodeKind::ProgressBar;
}

float alignFraction(ui::HAlign align) {
  return align == ui::HAlign::Left ? 0.0f : align == ui::HAlign::Center ? 0.5f : 1.0f;
}
float alignFraction(ui::VAlign align) {
  return align == ui::VAlign::Top ? 0.0f : align == ui::VAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace

void TreeRenderer::draw(const ui::Root& root) {
  DrawList list;
  record(root, list);
  canvas_.clear(background_);
  list.play(canvas_);
}

void TreeRenderer::record(const ui::Root& root, DrawList& list) {
  recordFrom(root, list, nullptr, false);
}

void TreeRenderer::recordAfter(const ui::Root& root, DrawList& list, const DrawList* last) {
  recordFrom(root, list, last, true);
}

void TreeRenderer::recordFrom(const ui::Root& root, DrawList& list, const DrawList* last,
                              bool keeping) {
  nodesDrawn_ = 0;
  commandsCopied_ = 0;
  list_ = &list;
  list.reserve(last ? last->size() : 0);
  // A change no node marked may show anywhere: nothing is copied.
  if (!last || root.redrawAllCount() != redrawAll_) kept_.clear();
  redrawAll_ = root.redrawAllCount();
  last_ = last;
  keepingRanges_ = keeping;
  clips_.clear();
  const float scale = root.contentScale();
  contentScale_ = scale;
  // Design pixels to output pixels; the root's own transform comes on top.
  const ui::Point offset = root.screenOffset();
  drawNode(root, ui::Transform{scale, scale, offset.x, offset.y}, 1.0f, false);
  list_ = nullptr;
  last_ = nullptr;
  // Ranges into a list nobody keeps would point into the wrong one next time.
  if (keepingRanges_) {
    kept_.swap(keeping_);
  } else {
    kept_.clear();
  }
  keeping_.clear();
}

bool TreeRenderer::copyKept(const ui::Node& node, const ui::Transform& parent, float alpha,
                            bool grey) {
  const auto found = kept_.find(&node);
  if (found == kept_.end()) return false;
  const KeptSubtree& kept = found->second;
  if (kept.revision != node.drawnRevision() || kept.parent != parent || kept.alpha != alpha ||
      kept.grey != grey || kept.clip != clip() || kept.end > last_->size()) {
    return false;
  }
  const std::size_t begin = list_->size();
  list_->append(*last_, kept.begin, kept.end);
  KeptSubtree moved = kept;
  moved.begin = begin;
  moved.end = list_->size();
  nodesDrawn_ += kept.nodes;
  commandsCopied_ += kept.end - kept.begin;
  keeping_[&node] = moved;
  return true;
}

void TreeRenderer::keep(const ui::Node& node, const ui::Transform& parent, float alpha, bool grey,
                        std::size_t begin, std::uint64_t nodesBefore) {
  keeping_[&node] = {.revision = node.drawnRevision(),
                     .parent = parent,
                     .alpha = alpha,
                     .grey = grey,
                     .clip = clip(),
                     .begin = begin,
                     .end = list_->size(),
                     .nodes = nodesDrawn_ - nodesBefore};
}

bool TreeRenderer::mayShow(const ui::Rect& rect) const {
  if (clips_.empty()) return true;
  return rect.intersects(clips_.back());
}

void TreeRenderer::pushClip(const ui::Rect& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().intersection(rect));
}

void TreeRenderer::addImage(const std::filesystem::path& file, const ui::Rect& dest, ui::Color tint,
                            bool grey, ui::SizeI rasterSize) {
  if (dest.empty()) return;
  list_->add({.kind = DrawCommand::Kind::Image,
              .dest = dest,
              .clip = clip(),
              .colour = tint,
              .grey = grey,
              .file = file.native(),
              .rasterSize = rasterSize});
}

ui::SizeI TreeRenderer::restSize(float designWidth, float designHeight) const {
  return {std::max(1, static_cast<int>(std::lround(designWidth * contentScale_))),
          std::max(1, static_cast<int>(std::lround(designHeight * contentScale_)))};
}

void TreeRenderer::drawNode(const ui::Node& node, const ui::Transform& parent, float alpha,
                            bool grey) {
  if (!node.isVisible()) return;
  const bool keepable = keepingRanges_ && isComponentKind(node.kind()) &&
                        !static_cast<const ui::Component&>(node).children().empty();
  if (keepable && last_ && copyKept(node, parent, alpha, grey)) return;
  const std::size_t begin = list_->size();
  const std::uint64_t nodesBefore = nodesDrawn_;
  drawOwnAndChildren(node, parent, alpha, grey);
  if (keepable) keep(node, parent, alpha, grey, begin, nodesBefore);
}

void TreeRenderer::drawOwnAndChildren(const ui::Node& node, const ui::Transform& parent,
                                      float alpha, bool grey) {
  alpha *= node.alpha();
  if (alpha <= 0.002f) return;
  grey = grey || node.grayed();
  const ui::Transform transform = parent.then(node.localTransform());
  const ui::Rect box = transform.apply({0, 0, node.width(), node.height()});

  switch (node.kind()) {
    case ui::NodeKind::Shape:
      if (mayShow(box)) {
        drawShape(static_cast<const ui::Shape&>(node), box, transform.scaleX, alpha, grey);
      }
      break;
    case ui::NodeKind::Image:
      if (const auto& image = static_cast<const ui::Image&>(node); !image.file().empty()) {
        if (!mayShow(box)) break;
        const ui::Color tint = colourOf(image.color(), alpha, false);
        if (image.fullWidth() > 0) {
          // The whole picture, cut to the node's box.
          pushClip(box);
          if (!clippedAway()) {
            addImage(image.file(), transform.apply({0, 0, image.fullWidth(), node.height()}), tint,
                     grey, restSize(image.fullWidth(), node.height()));
          }
          popClip();
        } else {
          addImage(image.file(), box, tint, grey, restSize(node.width(), node.height()));
        }
      }
      break;
    case ui::NodeKind::MovieClip:
      if (const auto& clip = static_cast<const ui::MovieClip&>(node); mayShow(box)) {
        if (const auto file = clip.frameFile(); !file.empty()) {
          addImage(file, box, colourOf(clip.color(), alpha, false), grey,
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
      if (const auto& text = static_cast<const ui::Text&>(node); text.maxScroll() > 0) {
        if (!mayShow(box)) break;
        pushClip(box);
        drawText(text, transform, alpha, grey);
        drawScrollBar(box, node.height(), node.height() + text.maxScroll(), text.scrollOffset(),
                      alpha);
        popClip();
      } else {
        drawText(text, transform, alpha, grey);
      }
      break;
    case ui::NodeKind::Component:
    case ui::NodeKind::Button:
    case ui::NodeKind::Label:
    case ui::NodeKind::List:
    case ui::NodeKind::ProgressBar:
      break;  // drawn by their children
  }
  ++nodesDrawn_;

  if (!isComponentKind(node.kind())) return;
  const auto* component = static_cast<const ui::Component*>(&node);
  assert(dynamic_cast<const ui::Component*>(&node) && "a node of a component kind is one");
  if (component->children().empty()) return;
  const bool clips = component->clipsChildren();
  if (clips) {
    if (!mayShow(box)) return;
    pushClip(box);
  }
  const auto* list =
      node.kind() == ui::NodeKind::List ? static_cast<const ui::List*>(&node) : nullptr;
  if (!clippedAway()) {
    const ui::Point offset = component->childOffset();
    const ui::Transform children = transform.then(ui::Transform{1, 1, offset.x, offset.y});
    const std::size_t begin = list_->size();
    for (const auto& child : component->children())
      drawNode(*child, children, alpha, grey);
    // A list's items, so that a scroll can move what they drew instead of drawing them again.
    if (list && clips) {
      list_->addScrollView({.list = reinterpret_cast<std::uintptr_t>(list),
                            .clip = clips_.back(),
                            .origin = {children.offsetX, children.offsetY},
                            .begin = begin,
                            .end = list_->size()});
    }
  }
  if (list && !clippedAway()) {
    const float limit = list->maxScroll().y;
    if (limit > 0) {
      drawScrollBar(box, node.height(), node.height() + limit, list->scrollPosition().y, alpha);
    }
  }
  if (clips) popClip();
}

void TreeRenderer::drawScrollBar(const ui::Rect& box, float visible, float content, float offset,
                                 float alpha) {
  // A thin thumb at the right edge: what is in view, of how much there is.
  const float width = std::max(3.0f, 8 * contentScale_);
  const float length = std::max(width * 3, box.height * visible / content);
  const float travel = box.height - length;
  const float at = box.y + travel * std::clamp(offset / (content - visible), 0.0f, 1.0f);
  list_->add({.kind = DrawCommand::Kind::RoundedRect,
              .dest = {box.x + box.width - width - 2, at, width, length},
              .clip = clip(),
              .colour = colourOf(ui::Color{232, 200, 119, 170}, alpha, false),
              .lineColour = colourOf(ui::Color{0, 0, 0, 0}, alpha, false),
              .radius = width / 2,
              .lineWidth = 0});
}

void TreeRenderer::drawShape(const ui::Shape& shape, const ui::Rect& box, float scale, float alpha,
                             bool grey) {
  const ui::Color fill = colourOf(shape.fillColor(), alpha, grey);
  const ui::Color line = colourOf(shape.lineColor(), alpha, grey);
  const float lineWidth = shape.lineSize() > 0 ? std::max(1.0f, shape.lineSize() * scale) : 0;
  const bool ellipse = shape.type() == ui::ShapeType::Ellipse;
  list_->add({.kind = ellipse ? DrawCommand::Kind::Ellipse : DrawCommand::Kind::RoundedRect,
              .dest = box,
              .clip = clip(),
              .colour = fill,
              .lineColour = line,
              .radius = ellipse ? 0 : shape.cornerRadius() * scale,
              .lineWidth = lineWidth});
}

void TreeRenderer::drawText(const ui::Text& text, const ui::Transform& transform, float alpha,
                            bool grey) {
  const ui::TextLayout& layout = text.layout();
  const float scale = transform.scaleY;
  const int outline = text.strokeSize() > 0
                          ? std::max(1, static_cast<int>(std::lround(text.strokeSize() * scale)))
                          : 0;
  const ui::Color stroke = colourOf(text.strokeColor(), alpha, grey);
  for (const ui::TextRun& run : layout.runs) {
    const ui::Rect box = transform.apply(run.box);
    if (!mayShow({box.x - outline, box.y - outline, box.width + 2 * outline + 1,
                  box.height + 2 * outline + 1})) {
      continue;
    }
    if (run.kind == ui::TextRun::Kind::Image) {
      if (!run.imageFile.empty()) {
        addImage(run.imageFile, box, colourOf(ui::Color::white(), alpha, false), grey,
                 restSize(run.box.width, run.box.height));
      }
      continue;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.fontSize * scale)));
    const ui::Color colour = colourOf(run.color, alpha, grey);
    TextKey key{
        run.text,
        {.pixelSize = pixelSize, .bold = run.bold, .outline = outline},
        0,
        {colour.r, colour.g, colour.b, 255},
        outline > 0 ? ui::Color{stroke.r, stroke.g, stroke.b, 255} : TextKey{}.strokeColour};
    // The stroke widens the texture on every side; the glyphs stay where the layout put them.
    // The canvas draws a string at whole pixels.
    const ui::SizeI size = canvas_.texts().textSize(key);
    const ui::Rect where{std::round(box.x - static_cast<float>(outline)),
                         std::round(box.y - static_cast<float>(outline)),
                         static_cast<float>(size.width), static_cast<float>(size.height)};
    list_->add({.kind = DrawCommand::Kind::Text,
                .dest = where,
                .clip = clip(),
                .colour = colour,
                .lineColour = stroke,
                .text = std::move(key)});
  }
  if (text.kind() == ui::NodeKind::TextInput) {
    const auto& input = static_cast<const ui::TextInput&>(text);
    if (input.focused()) {
      ui::Rect caret = transform.apply(input.caretRect());
      caret.width = std::max(1.0f, std::round(caret.width));
      list_->add({.kind = DrawCommand::Kind::Rect,
                  .dest = caret,
                  .clip = clip(),
                  .colour = colourOf(input.color(), alpha, grey)});
    }
  }
}

void TreeRenderer::drawLoader(const ui::Loader& loader, const ui::Transform& transform, float alpha,
                              bool grey) {
  if (loader.file().empty()) return;
  const float width = loader.width(), height = loader.height();
  ui::Rect area{0, 0, width, height};
  if (loader.fill() != ui::LoaderFill::ScaleFree) {
    const auto natural = canvas_.images().naturalSize(loader.file().native());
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
  const ui::Rect box = transform.apply(area);
  if (mayShow(box)) {
    addImage(loader.file(), box, colourOf(loader.color(), alpha, false), grey,
             restSize(area.width, area.height));
  }
}

}  // namespace draw
