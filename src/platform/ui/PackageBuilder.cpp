#include "platform/ui/PackageBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controller.h"
#include "platform/ui/ObjectFactory.h"
#include "platform/ui/Package.h"
#include "platform/ui/PackageRegistry.h"
#include "platform/ui/Transition.h"

namespace ui {

Look PackageBuilder::masked(const Look& full, const Look& mask) {
  Look out;
  auto take = [](auto& to, const auto& from, const auto& wanted) {
    if (wanted) to = from;
  };
  take(out.position, full.position, mask.position);
  take(out.size, full.size, mask.size);
  take(out.alpha, full.alpha, mask.alpha);
  take(out.visible, full.visible, mask.visible);
  take(out.grey, full.grey, mask.grey);
  take(out.touchable, full.touchable, mask.touchable);
  take(out.scale, full.scale, mask.scale);
  take(out.text, full.text, mask.text);
  take(out.color, full.color, mask.color);
  take(out.fontSize, full.fontSize, mask.fontSize);
  take(out.url, full.url, mask.url);
  take(out.image, full.image, mask.image);
  take(out.fillColor, full.fillColor, mask.fillColor);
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
      for (const GearSpec& gearSpec : def.gears) {
        Gear gear;
        gear.controller = component->controller(gearSpec.controller);
        if (!gear.controller) continue;  // the loader reports it
        gear.visibleOn = gearSpec.visibleOn;
        gear.looks = gearSpec.looks;
        Look full, fields;
        child->readLook(full);
        for (const auto& [page, pageLook] : gearSpec.looks) {
          const Look present = masked(pageLook, pageLook);
          // Union of the fields any page overrides.
          auto unite = [](auto& to, const auto& from) {
            if (from) to = from;
          };
          unite(fields.position, present.position);
          unite(fields.size, present.size);
          unite(fields.alpha, present.alpha);
          unite(fields.visible, present.visible);
          unite(fields.grey, present.grey);
          unite(fields.touchable, present.touchable);
          unite(fields.scale, present.scale);
          unite(fields.text, present.text);
          unite(fields.color, present.color);
          unite(fields.fontSize, present.fontSize);
          unite(fields.url, present.url);
          unite(fields.image, present.image);
          unite(fields.fillColor, present.fillColor);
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
