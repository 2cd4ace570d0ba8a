#include "progression/货币.h"

namespace progression {

// Placeholder until the currency system lands: balances change, nothing is drawn.
void 货币::Awake() {
  SingletonComponent::Awake();
  if (isInstance()) _货币数据.LoadData();
}
void 货币::Start() {}
void 货币::OnApplicationFocus(bool) {}

bool 货币::fun_增减货币(货币类型 type, double 增减数量) {
  auto& cell = type == 货币类型::能量 ? _货币数据.能量数量 : _货币数据.灵石数量;
  if (增减数量 < 0 && cell.Value() < -增减数量) return false;
  cell.SetValue(cell.Value() + 增减数量);
  return true;
}
bool 货币::fun_判断货币是否有足够的数量(货币类型 type, double 数量) {
  const auto& cell = type == 货币类型::能量 ? _货币数据.能量数量 : _货币数据.灵石数量;
  return cell.Value() >= (数量 < 0 ? -数量 : 数量);
}
void 货币::UI初始化() {}
void 货币::fun_更新能量ui() {}
void 货币::fun_更新灵石ui() {}

}  // namespace progression
