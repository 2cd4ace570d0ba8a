#include "combat/套装.h"

#include <utility>

#include "framework/SaveStore.h"
#include "progression/玩家.h"

namespace combat {

namespace {

using progression::属性类型;

const progression::属性字典 k套装属性{{属性类型::生命值, 2000},
                                      {属性类型::攻击力, 500},
                                      {属性类型::防御力, 250},
                                      {属性类型::敏捷力, 50}};

}  // namespace

void 套装::Awake() {
  SingletonComponent::Awake();
  if (!isInstance()) return;
  fun_加载数据();
}

void 套装::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && isInstance()) fun_存储数据();
}

void 套装::fun_购买完成() {
  _Data.是否购买 = true;
  auto& player = progression::玩家::GetInstance();
  player._玩家数据.套装属性 = _Data._基础属性;
  player.fun_战力ui更新(false);
  // A watched video is not asked for twice: the purchase is kept at once.
  fun_存储数据();
  player.fun_存储数据();
}

void 套装::fun_加载数据() {
  // Absent on a first run, or unreadable (quarantined by the store): a first-run set.
  if (auto stored = framework::SaveStore::tryLoad<Data_套装数据>(key)) {
    _Data = std::move(*stored);
    return;
  }
  _Data._基础属性 = k套装属性;
}

void 套装::fun_存储数据() const {
  framework::SaveStore::save(key, _Data);
}

}  // namespace combat
