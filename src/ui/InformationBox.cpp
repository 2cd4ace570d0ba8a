#include "ui/InformationBox.h"

namespace ui {

// Placeholder until the message box lands.
InformationBoxWindow* InformationBox::Show(const std::string&, Action, Action) { return nullptr; }

}  // namespace ui
