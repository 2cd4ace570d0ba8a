#include "progression/窗口_设置.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "platform/engine/DebugLog.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SaveArchive.h"
#include "platform/engine/Settings.h"
#include "platform/engine/TextClip.h"
#include "platform/ui/List.h"
#include "platform/ui/Root.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "progression/功能开启表Codec.h"
#include "progression/境界.h"
#include "progression/游戏事件.h"
#include "progression/玩家.h"
#include "progression/窗口_统计.h"
#include "progression/货币.h"
#include "ui/InformationBox.h"
#include "ui/UIManager.h"
#include "ui/bindings/CunDang_Item.h"
#include "ui/弹出提示.h"

namespace progression {

namespace {

// One redeemable reward. setting names the settings key that holds the code, not the code itself;
// 标记值 is stored under the marker once redeemed, though the check for an earlier redemption looks
// only at whether the marker exists.
struct 兑换码 {
  const char* setting;
  const char* 确认文本;
  double 能量;
  double 灵石;
  int 标记值;
};

// The position in this table selects the marker form in fun_标记, so reordering entries would make
// codes already redeemed look unused.
constexpr std::array<兑换码, 3> k兑换码{{
    {窗口_设置::kFirstCodeSetting, "能量+200,灵石+2000", 200, 2000, 1},
    {窗口_设置::kSecondCodeSetting, "灵石+5000", 0, 5000, 2},
    {窗口_设置::kThirdCodeSetting, "灵石+5000", 0, 5000, 2},
}};

// Every character is compared whatever the first difference, so the time taken tells
// nothing about how much of a guess was right.
bool fun_相同(const std::string& typed, const std::string& code) {
  // Equal sizes also keep typed[i] in range in the loop below.
  if (typed.size() != code.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    difference |= static_cast<unsigned char>(typed[i] ^ code[i]);
  }
  return difference == 0;
}

// The preference key that records a redemption. With the code abc, index 1 gives linshiabc and
// index 2 gives abc. Index 0 ignores the code, so a changed first code still counts as redeemed,
// while a changed second or third code gets a new marker.
std::string fun_标记(std::size_t index, const std::string& code) {
  if (index == 0) return 窗口_设置::kFirstMarker;
  if (index == 1) return std::string(窗口_设置::kSecondMarkerPrefix) + code;
  return code;
}

}  // namespace

void 窗口_设置::initWindow() {
  GameWindow::initWindow();
  _sheZhi = frame();
  _sheZhi->f_btn_开启声音->onClick.set([this] { fun_开启声音(); });
  _sheZhi->f_btn_关闭声音->onClick.set([this] { fun_关闭声音(); });
  _sheZhi->f_btn_兑换->onClick.set([this] { fun_兑换(); });
  _sheZhi->f_btn_统计->onClick.set([this] { fun_打开统计(); });
  _sheZhi->f_btn_导出->onClick.set([this] { fun_导出(); });
  _sheZhi->f_btn_导入->onClick.set([this] { fun_导入(); });
  // Where the build names the file itself (a page's download and file picker), no field asks.
  const engine::SaveArchive* archive = engine::Runtime::current().archive();
  if (archive && !archive->playerNamesTransferFile()) {
    _sheZhi->f_input_文件->setVisible(false);
    _sheZhi->f_框_文件->setVisible(false);
  }
  ui::List& list = *_sheZhi->f_list_存档;
  list.setVirtual();
  list.setItemRenderer([this](int index, ui::Node& row) {
    auto* item = dynamic_cast<Main::CunDang_Item*>(&row);
    if (!item || index < 0 || static_cast<std::size_t>(index) >= _存档列表.size()) return;
    const engine::SaveArchive::Backup& backup = _存档列表[static_cast<std::size_t>(index)];
    item->f_text_时间->setText(backup.shownTime);
    item->f_text_等级->setText(fun_存档等级(backup.id));
    item->f_btn_恢复->onClick.set([this, id = backup.id] { fun_恢复存档(id); });
  });
}

窗口_设置::~窗口_设置() {
  _存档订阅.dispose();
}

void 窗口_设置::onOpened() {
  GameWindow::onOpened();
  fun_显示声音();
  fun_刷新存档列表();
  // Every new, restored or trimmed backup shows while the window is open.
  _存档订阅.dispose();
  if (engine::SaveArchive* archive = engine::Runtime::current().archive())
    _存档订阅 = archive->watchBackups([this] { fun_刷新存档列表(); });
}

void 窗口_设置::fun_刷新存档列表() {
  if (!_sheZhi) return;
  engine::SaveArchive* archive = engine::Runtime::current().archive();
  // The vector is replaced before the count is set, so rows drawn from then on read the new
  // entries. Without an archive the list is empty.
  _存档列表 = archive ? archive->backups() : std::vector<engine::SaveArchive::Backup>{};
  _sheZhi->f_list_存档->setNumItems(static_cast<int>(_存档列表.size()));
}

void 窗口_设置::fun_恢复存档(std::string id) {
  engine::SaveArchive* archive = engine::Runtime::current().archive();
  const auto kept = archive ? archive->backups() : std::vector<engine::SaveArchive::Backup>{};
  if (std::none_of(kept.begin(), kept.end(), [&](const auto& backup) { return backup.id == id; })) {
    // Pruned since the list was drawn. Redrawn after this tap: the row's button is running.
    std::weak_ptr<ui::Node> window = weak_from_this();
    engine::Runtime::current().runLater([window] {
      if (auto shown = std::dynamic_pointer_cast<窗口_设置>(window.lock()))
        shown->fun_刷新存档列表();
    });
    fun_告知结果("", "恢复失败", false, "这个备份已不在了");
    return;
  }
  gameui::InformationBox::Show("恢复这个存档？当前存档会先备份", [id = std::move(id)] {
    engine::SaveArchive* archive = engine::Runtime::current().archive();
    const auto outcome = fun_结果告知("存档已恢复", "恢复失败");
    std::string error;
    if (!archive || !archive->restore(id, error, outcome)) outcome(false, error);
  });
}

// The typed path wins over the archive's default file; with neither, the result is empty.
std::string 窗口_设置::fun_文件() const {
  const std::string typed = _sheZhi ? _sheZhi->f_input_文件->text() : "";
  if (!typed.empty()) return typed;
  engine::SaveArchive* archive = engine::Runtime::current().archive();
  return archive ? archive->defaultTransferFile() : "";
}

void 窗口_设置::fun_导出() {
  engine::SaveArchive* archive = engine::Runtime::current().archive();
  std::string error;
  const std::string file = fun_文件();
  const bool exported = archive && archive->exportTo(file, error);
  fun_告知结果("已导出到 " + file, "导出失败", exported, error);
}

void 窗口_设置::fun_导入() {
  const std::string file = fun_文件();
  gameui::InformationBox::Show("用这个文件替换当前存档？当前存档会先备份", [file] {
    engine::SaveArchive* archive = engine::Runtime::current().archive();
    const auto outcome = fun_结果告知("存档已导入", "导入失败");
    std::string error;
    if (!archive || !archive->importFrom(file, error, outcome)) outcome(false, error);
  });
}

void 窗口_设置::fun_告知结果(const std::string& 成功, const std::string& 失败, bool changed,
                             const std::string& reason) {
  if (changed) {
    gameui::弹出提示::fun_弹出提示(成功);
    return;
  }
  if (reason == engine::SaveArchive::kNoFileChosen) {
    engine::log().info("{}: {}", 失败, reason);
    gameui::弹出提示::fun_弹出提示(reason + "，存档没有改变");
    return;
  }
  engine::log().error("{}: {}", 失败, reason);
  // The reason is often a file name and the field at fault: too long for a toast.
  gameui::InformationBox::Show(失败 + "，存档没有改变。\n原因：" +
                               engine::clipped(reason.empty() ? "没有存档可用" : reason, 160));
}

engine::SaveArchive::Outcome 窗口_设置::fun_结果告知(std::string 成功, std::string 失败) {
  return [成功 = std::move(成功), 失败 = std::move(失败)](bool changed, const std::string& error) {
    fun_告知结果(成功, 失败, changed, error);
  };
}

void 窗口_设置::fun_打开统计() {
  gameui::UIManager::Instance().ShowWindow<窗口_统计>(false);
}

std::string 窗口_设置::fun_存档等级(const std::string& id) {
  engine::SaveArchive* archive = engine::Runtime::current().archive();
  // Reads the player's record out of the backup itself, under the key the live record uses, and
  // leaves the current player untouched. This runs for each row drawn, so a redraw reads and
  // decodes the backup again.
  const auto text = archive ? archive->backupRecord(id, std::string(玩家::kSaveKey)) : std::nullopt;
  if (!text) return "";
  const auto record = framework::decodeJsonText<Data_玩家数据>(*text);
  if (!record) return "";
  return fun_获取对应等级文本(record.value->等级.Value());
}

void 窗口_设置::onCloseAnimationFinished() {
  游戏事件::GetInstance().设置窗口关闭.raise();
}

void 窗口_设置::fun_开启声音() {
  fun_切换声音(true);
  if (auto* store = engine::Runtime::current().preferences()) store->setInt(kSoundOffPreference, 0);
  fun_显示声音();
}

void 窗口_设置::fun_关闭声音() {
  fun_切换声音(false);
  if (auto* store = engine::Runtime::current().preferences()) store->setInt(kSoundOffPreference, 1);
  fun_显示声音();
}

void 窗口_设置::fun_恢复声音() {
  // A launch starts with the sound on (or as the launch set it); only a player's "off" is
  // brought back.
  auto* store = engine::Runtime::current().preferences();
  if (store && store->getInt(kSoundOffPreference, 0) == 1) fun_切换声音(false);
}

void 窗口_设置::fun_切换声音(bool 开启) {
  ui::Root::current().setSoundEnabled(开启);
  engine::Runtime::current().setMusicEnabled(开启);
}

void 窗口_设置::fun_显示声音() {
  if (!_sheZhi) return;  // not opened yet
  const bool 开启 = ui::Root::current().soundEnabled();
  // The switch that is on shows gold, the other plain.
  _sheZhi->f_btn_开启声音->f_c1->setSelectedIndex(开启 ? 1 : 0);
  _sheZhi->f_btn_关闭声音->f_c1->setSelectedIndex(开启 ? 0 : 1);
}

void 窗口_设置::fun_兑换() {
  if (!_sheZhi) return;  // not opened yet
  const std::string text = _sheZhi->f_input_兑换码->text();
  if (text.empty()) {
    gameui::弹出提示::fun_弹出提示("请输入兑换码");
    return;
  }
  auto& runtime = engine::Runtime::current();
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < k兑换码.size(); ++i) {
    const std::string code = runtime.settings().getString(k兑换码[i].setting);
    if (!code.empty() && fun_相同(text, code)) found = i;
  }
  if (!found) {
    gameui::弹出提示::fun_弹出提示("请输入正确的兑换码");
    return;
  }
  const 兑换码& entry = k兑换码[*found];
  const std::string marker = fun_标记(*found, text);
  engine::PreferenceStore* preferences = runtime.preferences();
  if (preferences && preferences->hasKey(marker)) {
    gameui::弹出提示::fun_弹出提示("您已经兑换过了");
    return;
  }
  // Granted only on confirm: a cancelled box leaves the code to be entered again.
  gameui::InformationBox::Show(entry.确认文本, [entry, marker] {
    货币::GetInstance().fun_发放兑换奖励(entry.能量, entry.灵石);
    // The store writes each preference to disk at once.
    if (auto* store = engine::Runtime::current().preferences()) store->setInt(marker, entry.标记值);
  });
}

}  // namespace progression
