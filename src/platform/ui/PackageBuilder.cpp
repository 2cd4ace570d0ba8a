#include "platform/ui/PackageBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controller.h"
#include "platform/ui/ObjectFactory.h"
#include "platform/ui/Package.h"
#include "platform/ui/PackageRegistry.h"
#include "platform/ui/Root.h"
#include "platform/ui/Transition.h"

namespace ui {

namespace {

// Copies into `to` the fields of `from` that `wanted` has, for the fields a controller
// page can drive.
void copyPageFields(Look& to, const Look& from, const Look& wanted) {
  // A field that the mask lacks leaves the target untouched, so repeated calls add up.
  auto take = [](auto& into, const auto& source, const auto& present) {
    if (present) into = source;
  };
  take(to.position, from.position, wanted.position);
  take(to.size, from.size, wanted.size);
  take(to.alpha, from.alpha, wanted.alpha);
  take(to.visible, from.visible, wanted.visible);
  take(to.grey, from.grey, wanted.grey);
  take(to.touchable, from.touchable, wanted.touchable);
  take(to.scale, from.scale, wanted.scale);
  take(to.text, from.text, wanted.text);
  take(to.color, from.color, wanted.color);
  take(to.fontSize, from.fontSize, wanted.fontSize);
  take(to.url, from.url, wanted.url);
  take(to.image, from.image, wanted.image);
  take(to.fillColor, from.fillColor, wanted.fillColor);
}

}  // namespace

Look PackageBuilder::masked(const Look& full, const Look& mask) {
  Look out;
  copyPageFields(out, full, mask);
  return out;
}

std::shared_ptr<Node> PackageBuilder::build(const PackageRegistry& registry, const Package& package,
                                            const PackageItem& item, const ObjectFactory& factory) {
  const std::string url = package.urlOf(item);
  std::shared_ptr<Node> node = factory.newItemNode(url, item.kind);
  node->setResourceUrl(url);
  node->setName(item.name);
  node->setSize(item.size);
  node->initialSize_ = item.size;

  if (auto* component = dynamic_cast<Component*>(node.get())) {
    for (const ControllerSpec& def : item.controllers) {
      auto& controller =
          component->addController(std::make_unique<Controller>(*component, def.name, def.pages));
      controller.setSelectedIndex(def.selected);
    }
    for (const ChildSpec& def : item.children) {
      std::shared_ptr<Node> child;
      if (!def.item.empty()) {
        const PackageItem* ref = package.item(def.item);
        child = ref ? build(registry, package, *ref, factory) : nullptr;
      }
      if (!child) child = ObjectFactory::newNode(def.kind.value_or(NodeKind::Component));
      child->setName(def.name);
      child->setAnchor(def.anchor);
      Look look = def.look;
      if (look.defaultItem) look.defaultItem = registry.canonicalUrl(*look.defaultItem);
      if (look.size) child->initialSize_ = *look.size;
      child->applyLook(look);
      component->addChild(child);
      if (def.fillsWindow) {
        // A picture keeps its shape; a shape or a dim is stretched.
        if (Root* root = Root::currentOrNull())
          root->fillWindow(*child, child->kind() == NodeKind::Image);
      }
      for (const GearSpec& gearSpec : def.gears) {
        Gear gear;
        gear.controller = component->controller(gearSpec.controller);
        if (!gear.controller) continue;  // the loader reports it
        gear.visibleOn = gearSpec.visibleOn;
        gear.looks = gearSpec.looks;
        Look full, fields;
        child->readLook(full);
        // Union of the fields any page overrides.
        for (const auto& [page, pageLook] : gearSpec.looks) {
          copyPageFields(fields, pageLook, pageLook);
        }
        gear.base = masked(full, fields);
        child->addGear(std::move(gear));
      }
    }
    for (const auto& controller : component->controllers()) {
      for (const auto& child : component->children()) {
        if (auto* tab = dynamic_cast<Button*>(child.get())) tab->followController(*controller);
      }
    }
    for (const TransitionSpec& def : item.transitions) {
      component->addTransition(std::make_shared<Transition>(*component, def));
    }
  }

  node->applyLook(item.look);
  node->onConstructed();
  if (auto* component = dynamic_cast<Component*>(node.get())) {
    for (const auto& transition : component->transitions()) {
      if (transition->def().autoPlay) transition->play({}, transition->def().autoPlayTimes);
    }
  }
  return node;
}

}  // namespace ui
