#include "timed/聚灵阵.h"

namespace timed {

// Placeholder until the spirit array lands.
void 聚灵阵::Awake() {
  SingletonComponent::Awake();
}

void 聚灵阵::fun_获得工人(int) {}

}  // namespace timed
