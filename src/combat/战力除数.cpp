#include "combat/战力除数.h"

#include "platform/engine/Runtime.h"
#include "progression/玩家.h"

namespace combat {

int fun_获取战力除数() {
  // The player's own divisor while it is in the scene; before that (or in a scene without a
  // player) the setting it reads at creation, checked the same way, so 0 is never handed out.
  if (const engine::Runtime* runtime = engine::Runtime::currentOrNull()) {
    if (const auto* player = runtime->FindBehaviour<progression::玩家>();
        player && player->isInstance()) {
      return player->战力除数();
    }
  }
  return progression::玩家::fun_读取战力除数设置();
}

}  // namespace combat
