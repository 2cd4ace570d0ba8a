#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SaveArchive.h"

#include "ui/GameWindow.h"
#include "ui/bindings/ui_SheZhi.h"

namespace progression {

// The settings window: the sound switches and the redeem codes. Closing it starts the
// next demon fight unless one is running.
class 窗口_设置 : public gameui::GameWindow<Main::ui_SheZhi> {
 public:
  // The three codes are settings (listed as secrets, so never logged).
  static constexpr const char* kFirstCodeSetting = "redeemCodes.first";
  static constexpr const char* kSecondCodeSetting = "redeemCodes.second";
  static constexpr const char* kThirdCodeSetting = "redeemCodes.third";
  // The first code's marker; the second's is this prefix and the code, the third's the code.
  static constexpr const char* kFirstMarker = "已兑换";
  static constexpr const char* kSecondMarkerPrefix = "linshi";

  ~窗口_设置() override;

  Main::Window_SheZhi* _sheZhi = nullptr;              // the frame
  std::vector<engine::SaveArchive::Backup> _存档列表;  // as the list shows them

  // The redeem button: the text of the input, exactly as typed.
  void fun_兑换();
  // UI click sounds and the background music together; the choice is kept for the next
  // launch, and the switch that is on shows gold.
  void fun_开启声音();
  void fun_关闭声音();
  // The preference, 1 while the player has the sound off.
  static constexpr const char* kSoundOffPreference = "声音关闭";
  // The sound as the player last left it (on at the first launch); the game calls it at start.
  static void fun_恢复声音();

  // The save section: the backups with their time and level, restore after a confirmation,
  // export and import with the file in the input (the data folder's file when it is empty).
  void fun_刷新存档列表();
  void fun_恢复存档(std::string id);
  void fun_导出();
  void fun_导入();
  void fun_打开统计();
  // The realm title the backup's player had reached; empty when it cannot be read.
  static std::string fun_存档等级(const std::string& id);

 protected:
  void initWindow() override;
  void onOpened() override;

 private:
  engine::Subscription _存档订阅;  // the list follows the backups while the window is open
  std::string fun_文件() const;
  static void fun_切换声音(bool 开启);
  void fun_显示声音();
  // A toast for what worked; a message box with the reason for what did not.
  static void fun_告知结果(const std::string& 成功, const std::string& 失败, bool changed,
                           const std::string& reason);
  // Tells how a restore or import went.
  static engine::SaveArchive::Outcome fun_结果告知(std::string 成功, std::string 失败);
  void onCloseAnimationFinished() override;
};

}  // namespace progression
