#include "ui/InformationBox.h"

#include <utility>

#include "ui/InformationBoxWindow.h"
#include "ui/UIManager.h"

namespace gameui {

InformationBoxWindow* InformationBox::Show(const std::string& text, Action callBack,
                                           Action cancelCallBack) {
  auto* box = UIManager::Instance().ShowWindow<InformationBoxWindow>(true);
  box->SetText(text, std::move(callBack), std::move(cancelCallBack));
  return box;
}

}  // namespace gameui
