#include "BindingWriter.h"

#include <set>

#include <fmt/format.h>

namespace bindgen {

namespace {

const char* kNotice =
    "// Generated from the UI package by xiantu_bindgen (tools/bindgen) at build time.\n"
    "// Do not edit: change assets/ui/{0}/ and rebuild.\n";

std::string headerOfType(const std::string& cppType) {
  if (cppType == "ui::Component") return "platform/ui/Component.h";
  if (cppType == "ui::Button") return "platform/ui/Button.h";
  if (cppType == "ui::Label") return "platform/ui/Label.h";
  if (cppType == "ui::Text") return "platform/ui/Text.h";
  if (cppType == "ui::RichText") return "platform/ui/RichText.h";
  if (cppType == "ui::TextInput") return "platform/ui/TextInput.h";
  if (cppType == "ui::Image") return "platform/ui/Image.h";
  if (cppType == "ui::Loader") return "platform/ui/Loader.h";
  if (cppType == "ui::List") return "platform/ui/List.h";
  if (cppType == "ui::ProgressBar") return "platform/ui/ProgressBar.h";
  if (cppType == "ui::Shape") return "platform/ui/Shape.h";
  if (cppType == "ui::MovieClip") return "platform/ui/MovieClip.h";
  if (cppType == "ui::Controller") return "platform/ui/Controller.h";
  if (cppType == "ui::Transition") return "platform/ui/Transition.h";
  return "ui/bindings/" + cppType + ".h";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string header(const std::string& packageName, const BoundItem& bound) {
  std::set<std::string> includes{"memory", "string_view", "vector"};
  std::set<std::string> local{headerOfType(bound.baseType), "platform/ui/Binding.h"};
  for (const auto& field : bound.fields)
    local.insert(headerOfType(field.cppType));
  std::string out = fmt::format(fmt::runtime(kNotice), packageName) + "#pragma once\n\n";
  for (const auto& system : includes)
    out += "#include <" + system + ">\n";
  out += "\n";
  for (const auto& file : local)
    out += "#include \"" + file + "\"\n";
  out += fmt::format("\nnamespace {} {{\n\n", packageName);
  out += fmt::format("// The package item \"{}\" ({}).\n", bound.item->name, bound.url);
  out += fmt::format("class {} : public {} {{\n public:\n", bound.className, bound.baseType);
  out += fmt::format("  static constexpr const char* URL = {};\n", quoted(bound.url));
  out += fmt::format("  static constexpr const char* ItemName = {};\n", quoted(bound.item->name));
  out += fmt::format("  static constexpr const char* PackageName = {};\n\n", quoted(packageName));
  for (const auto& field : bound.fields) {
    out += fmt::format("  {}* {} = nullptr;\n", field.cppType, field.fieldName);
  }
  out += fmt::format(
      "\n  // Builds the item from the package (loading the package when needed).\n"
      "  static std::shared_ptr<{0}> CreateInstance();\n\n"
      "  std::vector<ui::BoundField> boundFields() const override;\n"
      "  std::string_view bindingName() const override {{ return \"{0}\"; }}\n\n"
      " protected:\n"
      "  void onConstructed() override;\n"
      "}};\n\n}}  // namespace {1}\n",
      bound.className, packageName);
  return out;
}

std::string source(const std::string& packageName, const BoundItem& bound) {
  std::string out = fmt::format(fmt::runtime(kNotice), packageName);
  out += fmt::format("#include \"ui/bindings/{}.h\"\n\n", bound.className);
  out += "#include \"platform/ui/BindHelpers.h\"\n#include \"platform/ui/Root.h\"\n\n";
  out += fmt::format("namespace {} {{\n\n", packageName);
  out += fmt::format(
      "std::shared_ptr<{0}> {0}::CreateInstance() {{\n"
      "  auto& packages = ui::Root::current().packages();\n"
      "  packages.load(std::string(\"ui/\") + PackageName);\n"
      "  return packages.createAs<{0}>(PackageName, ItemName);\n"
      "}}\n\n",
      bound.className);
  out += fmt::format("void {}::onConstructed() {{\n  {}::onConstructed();\n", bound.className,
                     bound.baseType);
  for (const auto& field : bound.fields) {
    switch (field.source) {
      case BoundField::Source::Controller:
        out += fmt::format("  {} = ui::bindController(*this, {}, {});\n", field.fieldName,
                           field.index, quoted(field.name));
        break;
      case BoundField::Source::Child:
        out += fmt::format("  {} = ui::bindChild<{}>(*this, {}, {});\n", field.fieldName,
                           field.cppType, field.index, quoted(field.name));
        break;
      case BoundField::Source::Transition:
        out += fmt::format("  {} = ui::bindTransition(*this, {}, {});\n", field.fieldName,
                           field.index, quoted(field.name));
        break;
    }
  }
  out += "}\n\n";
  out += fmt::format("std::vector<ui::BoundField> {}::boundFields() const {{\n  return {{\n",
                     bound.className);
  for (const auto& field : bound.fields) {
    const char* slot = field.source == BoundField::Source::Controller   ? "nullptr, {}, nullptr"
                       : field.source == BoundField::Source::Transition ? "nullptr, nullptr, {}"
                                                                        : "{}, nullptr, nullptr";
    out += fmt::format("      {{{}, {}, {}}},\n", quoted(field.fieldName), quoted(field.kind),
                       fmt::format(fmt::runtime(slot), field.fieldName));
  }
  out += "  };\n}\n\n";
  out += fmt::format("}}  // namespace {}\n", packageName);
  return out;
}

std::string binderHeader(const std::string& packageName) {
  return fmt::format(fmt::runtime(kNotice), packageName) +
         fmt::format(
             "#pragma once\n\n#include <vector>\n\n#include \"platform/ui/Binding.h\"\n\n"
             "namespace {0} {{\n\n"
             "// Registers every binding class of the package with the current root's object\n"
             "// factory, so the toolkit makes the binding class wherever its item appears.\n"
             "class {0}Binder {{\n public:\n"
             "  static void BindAll();\n"
             "  // What each binding class holds (for the scripted driver and the tests).\n"
             "  static const std::vector<ui::BindingInfo>& Bindings();\n"
             "}};\n\n}}  // namespace {0}\n",
             packageName);
}

std::string binderSource(const std::string& packageName, const std::vector<BoundItem>& items) {
  std::string out = fmt::format(fmt::runtime(kNotice), packageName);
  out += fmt::format("#include \"ui/bindings/{}Binder.h\"\n\n", packageName);
  out += fmt::format("#include \"ui/bindings/{}Bindings.h\"\n", packageName);
  out += "#include \"platform/ui/Root.h\"\n\n";
  out += fmt::format("namespace {} {{\n\nvoid {}Binder::BindAll() {{\n", packageName, packageName);
  out += "  auto& factory = ui::Root::current().factory();\n";
  for (const auto& bound : items) {
    out +=
        fmt::format("  factory.setExtension({0}::URL, [] {{ return std::make_shared<{0}>(); }});\n",
                    bound.className);
  }
  out += "}\n\n";
  out += fmt::format("const std::vector<ui::BindingInfo>& {}Binder::Bindings() {{\n", packageName);
  out += "  static const std::vector<ui::BindingInfo> bindings = {\n";
  for (const auto& bound : items) {
    const std::string base = bound.baseType.substr(4);  // "ui::Button" -> "Button"
    std::string kind;
    for (char c : base)
      kind += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    out += fmt::format("      {{\"{0}\", {1}, {0}::URL, \"{2}\",\n       {{", bound.className,
                       quoted(bound.item->name), kind);
    for (std::size_t i = 0; i < bound.fields.size(); ++i) {
      out += fmt::format("{}{{{}, {}}}", i ? ", " : "", quoted(bound.fields[i].fieldName),
                         quoted(bound.fields[i].kind));
    }
    out += fmt::format(
        "}},\n       [] {{ return std::shared_ptr<ui::Node>({}::CreateInstance()); }},\n       {{",
        bound.className);
    for (std::size_t i = 0; i < bound.fields.size(); ++i) {
      const auto& field = bound.fields[i];
      const char* source = field.source == BoundField::Source::Controller   ? "Controller"
                           : field.source == BoundField::Source::Transition ? "Transition"
                                                                            : "Child";
      out += fmt::format("{}{{ui::BoundSlot::Source::{}, {}, {}, {}}}", i ? ", " : "", source,
                         field.index, quoted(field.name), quoted(field.kind));
    }
    out += "}},\n";
  }
  out += "  };\n  return bindings;\n}\n\n";
  out += fmt::format("}}  // namespace {}\n", packageName);
  return out;
}

std::string allHeader(const std::string& packageName, const std::vector<BoundItem>& items) {
  std::string out = fmt::format(fmt::runtime(kNotice), packageName) + "#pragma once\n\n";
  out += "// Every binding class of the package.\n";
  for (const auto& bound : items)
    out += fmt::format("#include \"ui/bindings/{}.h\"\n", bound.className);
  return out;
}

}  // namespace

std::map<std::string, std::string> writeBindings(const std::string& packageName,
                                                 const std::vector<BoundItem>& items) {
  std::map<std::string, std::string> files;
  for (const auto& bound : items) {
    files[bound.className + ".h"] = header(packageName, bound);
    files[bound.className + ".cpp"] = source(packageName, bound);
  }
  files[packageName + "Binder.h"] = binderHeader(packageName);
  files[packageName + "Binder.cpp"] = binderSource(packageName, items);
  files[packageName + "Bindings.h"] = allHeader(packageName, items);
  return files;
}

}  // namespace bindgen
