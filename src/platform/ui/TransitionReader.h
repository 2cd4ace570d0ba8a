#pragma once

#include <nlohmann/json.hpp>

#include "platform/ui/LookReader.h"
#include "platform/ui/PackageItem.h"

namespace ui {

// Reads an item's "transitions": named keyframe tracks on its children (or itself).
// The item's children must have been read (tracks name their targets).
void readTransitions(const nlohmann::json& list, PackageItem& item, const ProblemList& problems);

}  // namespace ui
