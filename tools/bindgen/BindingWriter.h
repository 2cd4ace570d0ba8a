#pragma once

#include <map>
#include <string>
#include <vector>

#include "BoundItem.h"

namespace bindgen {

// The C++ text of the generated files, by file name (relative to ui/bindings/).
std::map<std::string, std::string> writeBindings(const std::string& packageName,
                                                 const std::vector<BoundItem>& items);

}  // namespace bindgen
