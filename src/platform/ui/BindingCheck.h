#pragma once

#include <string>
#include <vector>

#include "platform/ui/Binding.h"

namespace ui {

class Package;

// Every place where the package no longer holds what a binding class takes from it (an item,
// a child, controller or transition missing, renamed or of another kind), each naming the
// item's file, the item and the field; empty when the package fits its bindings.
std::vector<std::string> checkBindings(const Package& package,
                                       const std::vector<BindingInfo>& bindings);

}  // namespace ui
