#include "items/窗口_商城.h"

#include "ui/InformationBox.h"
#include "ui/UIManager.h"

namespace items {

void 窗口_商城::fun_灵石不足提示() {
  ui::InformationBox::Show("灵石不足，前往商店购买灵石",
                           [] { ui::UIManager::Instance().ShowWindow<窗口_商城>(false); });
}

}  // namespace items
