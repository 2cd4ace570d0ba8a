#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Look.h"
#include "platform/ui/NodeKind.h"

namespace ui {

// Collects a package file's problems, each as "<file>: item <item>: <field>: <problem>".
class ProblemList {
 public:
  ProblemList(std::vector<std::string>& out, std::string where)
      : out_(&out), where_(std::move(where)) {}
  void add(const std::string& field, const std::string& problem) const;
  std::size_t count() const { return out_->size(); }

 private:
  std::vector<std::string>* out_;
  std::string where_;
};

// Reads "look" objects: the fields a node of `kind` takes (see assets/ui/Main/README.md).
// With `pageOnly`, only the fields a controller page may change.
Look readLook(const nlohmann::json& object, NodeKind kind, const std::string& field,
              const ProblemList& problems, bool pageOnly = false);

// Reports every key of `object` that is not one of `allowed`.
void checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               const std::string& field, const ProblemList& problems);
// The non-empty string under `key`, or none (reported).
std::optional<std::string> requireString(const nlohmann::json& object, const char* key,
                                         const std::string& field, const ProblemList& problems);

// Reads a [x, y] pair.
bool readPair(const nlohmann::json& value, float& a, float& b, const std::string& field,
              const ProblemList& problems);

}  // namespace ui
