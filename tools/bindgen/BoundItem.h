#pragma once

#include <string>
#include <vector>

#include "platform/ui/Package.h"

namespace bindgen {

// One field of a binding class, in the order the class declares them.
struct BoundField {
  enum class Source { Controller, Child, Transition };
  Source source = Source::Child;
  int index = 0;          // position in the component's controller, child or transition list
  std::string name;       // the package name ("btn_突破")
  std::string fieldName;  // "f_btn_突破"
  std::string kind;       // "button", "controller", ..., or a binding class name
  std::string cppType;    // "ui::Button", "Button_text_PuTong", ...
};

struct BoundItem {
  const ui::PackageItem* item = nullptr;
  std::string className;
  std::string baseType;  // ui::Component, ui::Button, ui::Label or ui::ProgressBar
  std::string url;
  std::vector<BoundField> fields;
  std::vector<std::string> childBindings;  // binding classes its fields use
};

// Children named like the editor's defaults (n0, n12) and the parts the toolkit uses
// itself (title, icon, bar, the "button" controller) get no field.
bool isBoundChildName(const std::string& name);

// Every item of the package that has a binding, sorted by class name.
std::vector<BoundItem> boundItems(const ui::Package& package);

}  // namespace bindgen
