#pragma once

#include <string>

#include "ui/GameWindow.h"
#include "ui/bindings/ui_SheZhi.h"

namespace progression {

// The settings window: the sound switches and the redeem codes. Closing it starts the
// next demon fight unless one is running.
class 窗口_设置 : public ui::GameWindow<Main::ui_SheZhi> {
 public:
  // The three codes are settings (listed as secrets, so never logged).
  static constexpr const char* kFirstCodeSetting = "redeemCodes.first";
  static constexpr const char* kSecondCodeSetting = "redeemCodes.second";
  static constexpr const char* kThirdCodeSetting = "redeemCodes.third";
  // The first code's marker; the second's is this prefix and the code, the third's the code.
  static constexpr const char* kFirstMarker = "已兑换";
  static constexpr const char* kSecondMarkerPrefix = "linshi";

  Main::Window_SheZhi* _sheZhi = nullptr;  // the frame

  // The redeem button: the text of the input, exactly as typed.
  void fun_兑换();
  // UI click sounds and the background music together.
  void fun_开启声音();
  void fun_关闭声音();

 protected:
  void initWindow() override;
  void onCloseAnimationFinished() override;
};

}  // namespace progression
