/*
 * Creates nodes in two ways: newNode picks the class for a kind, and newItemNode first looks in
 * extensions_ for a creator registered under the item's URL. Registration has to come before
 * building, since the map is read at each call and existing nodes stay as they are. A creator that
 * returns the wrong thing costs only a logged error, as newNode steps in.
 */
#include "platform/ui/ObjectFactory.h"

#include "platform/engine/DebugLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/MovieClip.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextInput.h"

namespace ui {

void ObjectFactory::setExtension(const std::string& itemUrl, Creator creator) {
  // A second registration for the same URL replaces the first.
  extensions_[itemUrl] = std::move(creator);
}

std::shared_ptr<Node> ObjectFactory::newNode(NodeKind kind) {
  switch (kind) {
    case NodeKind::Component:
      return std::make_shared<Component>();
    case NodeKind::Button:
      return std::make_shared<Button>();
    case NodeKind::Label:
      return std::make_shared<Label>();
    case NodeKind::Text:
      return std::make_shared<Text>();
    case NodeKind::RichText:
      return std::make_shared<RichText>();
    case NodeKind::TextInput:
      return std::make_shared<TextInput>();
    case NodeKind::Image:
      return std::make_shared<Image>();
    case NodeKind::Loader:
      return std::make_shared<Loader>();
    case NodeKind::List:
      return std::make_shared<List>();
    case NodeKind::ProgressBar:
      return std::make_shared<ProgressBar>();
    case NodeKind::Shape:
      return std::make_shared<Shape>();
    case NodeKind::MovieClip:
      return std::make_shared<MovieClip>();
  }
  // Reached only by a value with no case above.
  return std::make_shared<Component>();
}

std::shared_ptr<Node> ObjectFactory::newItemNode(const std::string& itemUrl, NodeKind kind) const {
  const auto found = extensions_.find(itemUrl);
  if (found == extensions_.end()) return newNode(kind);
  std::shared_ptr<Node> made = found->second();
  // The null test comes first, since kind() is called on the result.
  if (!made || made->kind() != kind) {
    engine::log().error("the class registered for {} is not a {}; a plain one is made instead",
                        itemUrl, kindName(kind));
    return newNode(kind);
  }
  return made;
}

}  // namespace ui
