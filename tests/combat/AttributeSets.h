#pragma once

// Attribute sets written the way the tests read them: health, attack, defence, agility.

#include "progression/属性类型.h"

namespace combat_testing {

inline progression::属性字典 stats(int health, int attack, int defence, int agility) {
  using progression::属性类型;
  return {{属性类型::生命值, health},
          {属性类型::攻击力, attack},
          {属性类型::防御力, defence},
          {属性类型::敏捷力, agility}};
}

}  // namespace combat_testing
