#include "combat/战力除数.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"

namespace combat {

namespace {
constexpr int k默认战力除数 = 10;
}

int fun_获取战力除数() {
  // Until the player system holds its own divisor, its setting is the source.
  return engine::Runtime::current().settings().getInt("player.战力除数", k默认战力除数);
}

}  // namespace combat
