#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
// none: fixed box; both: the box follows the text; height: fixed width, wrapped lines;
// shrink: fixed box, the text shrinks to fit.
enum class AutoSize { None, Both, Height, Shrink };
enum class ShapeType { Rect, Ellipse };
enum class ButtonMode { Common, Check, Radio };
enum class ListLayout { Column, Row, FlowHorizontal, FlowVertical };
enum class SelectionMode { None, Single };
enum class LoaderFill { None, Scale, ScaleFree };
enum class ProgressTitle { None, Percent, ValueAndMax, Value };

// How a node looks, as written in the package: an item's own look, a child's look
// (for a component reference: overrides of the created item) or a controller page's
// overrides. Every field is optional; only those present are applied.
struct Look {
  // Any node.
  std::optional<Point> position;
  std::optional<Size> size;
  std::optional<float> alpha;
  std::optional<bool> visible;
  std::optional<bool> grey;
  std::optional<bool> touchable;
  std::optional<Point> pivot;  // fractions of the size, scale centre
  std::optional<Point> scale;

  // Text, rich text, text input; for buttons and labels: their title.
  std::optional<std::string> text;
  std::optional<int> fontSize;
  std::optional<Color> color;  // text colour; tint for images, loaders, movie clips
  std::optional<HAlign> align;
  std::optional<VAlign> valign;
  std::optional<AutoSize> autoSize;
  std::optional<bool> singleLine;
  std::optional<bool> bold;
  std::optional<Color> strokeColor;
  std::optional<float> strokeSize;
  std::optional<float> lineSpacing;
  std::optional<std::string> prompt;  // text input
  std::optional<int> maxLength;
  std::optional<bool> digitsOnly;
  std::optional<bool> password;

  // Image (package image name), loader and button/label icon (URL or resource path).
  std::optional<std::string> image;
  std::optional<std::string> url;
  std::optional<LoaderFill> fill;

  // Shape.
  std::optional<ShapeType> shape;
  std::optional<Color> fillColor;
  std::optional<Color> lineColor;
  std::optional<float> lineSize;
  std::optional<float> radius;

  // Movie clip.
  std::optional<std::vector<std::string>> frames;  // package image names
  std::optional<float> interval;                   // seconds per frame
  std::optional<bool> playing;
  std::optional<bool> loop;

  // List.
  std::optional<ListLayout> layout;
  std::optional<float> lineGap;
  std::optional<float> columnGap;
  std::optional<int> lineItems;  // items per line in the flow layouts (0: as many as fit)
  std::optional<std::string> defaultItem;
  std::optional<SelectionMode> selection;

  // Progress bar.
  std::optional<double> value;
  std::optional<double> max;
  std::optional<ProgressTitle> titleType;

  // Button.
  std::optional<ButtonMode> mode;
  std::optional<bool> selected;
  std::optional<bool> sound;
  std::optional<std::string> relatedController;  // a controller of the parent the button switches
  std::optional<int> relatedPage;

  // Component.
  std::optional<bool> opaque;  // taps on empty parts stop here
  std::optional<bool> clip;
};

}  // namespace ui
