#pragma once

namespace app {

// What a run that ends with its last save failed says on stderr (exit status 1).
inline constexpr const char* kProgressLost =
    "xiantu: the save could not be written; this run's progress is lost\n";

}  // namespace app
