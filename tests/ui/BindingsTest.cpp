// The binding classes generated from the package "Main": every class the game's code
// names, with its fields in order and of their kinds, made wherever its item appears.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/List.h"
#include "platform/ui/ManualUi.h"
#include "ui/bindings/MainBinder.h"
#include "ui/bindings/MainBindings.h"

namespace {

// What one generated class must look like, all as text so that it can be compared with the
// generated description and with live objects alike. The names of class and item often differ: the
// class Window_ChuMo belongs to the item Window_除魔.
struct ExpectedBinding {
  // The key by which generated() finds the class, so it must be unique in the table. The same name
  // serves as the kind of a field in other entries: f_ui_底部 of ui_Game has the kind ui_DiBu.
  std::string className;
  // The item's own name in the package, checked apart from the class name because the one cannot
  // be had from the other by a simple rule.
  std::string itemName;
  // The plain kind beneath the class: component, label, button or progressbar. A class such as
  // Button_ChuYao still has the kind button here, while a field that holds one is listed by the
  // class name.
  std::string kind;
  // A vector and not a map, because the order is part of what is tested. ui_JiangLi, for one,
  // lists f_hide before f_show, the other way round from the other window components. A kind is a
  // binding class name if the field's object has one, and otherwise a plain kind such as text,
  // list or transition.
  std::vector<std::pair<std::string, std::string>> fields;  // name, kind
};

// The component catalogue the game's systems are written against.
const std::vector<ExpectedBinding>& catalogue() {
  static const std::vector<ExpectedBinding> table = {
      {"ui_ChuYao",
       "ui_除妖",
       "component",
       {{"f_bar_渡劫进度", "bar_ChuYao"},
        {"f_text_敌人境界", "richtext"},
        {"f_敌人icon", "loader"},
        {"f_btn_挂机", "btn_icon_text"},
        {"f_btn_抽奖", "btn_icon_text"},
        {"f_btn_炼丹", "btn_icon_text"},
        {"f_btn_除妖", "Button_ChuYao"},
        {"f_特效_攻击", "movieclip"},
        {"f_btn_任务", "RenWuitem"},
        {"f_btn_自动除妖", "Button_text_PuTong"},
        {"f_list_任务奖励", "list"},
        {"f_攻击", "transition"},
        {"f_死亡", "transition"},
        {"f_任务完成", "transition"}}},
      {"ui_DanChuTiShi",
       "ui_DanChuTiShi",
       "component",
       {{"f_text_info", "text"}, {"f_hide", "transition"}}},
      {"ui_DiBu",
       "ui_底部",
       "component",
       {{"f_btn_突破", "Button_text_PuTong"},
        {"f_btn_洞府", "Button_text_PuTong"},
        {"f_btn_历练", "Button_text_PuTong"},
        {"f_btn_除魔", "Button_text_PuTong"},
        {"f_btn_聚灵阵", "Button_text_PuTong"}}},
      {"ui_DingBu",
       "ui_顶部",
       "component",
       {{"f_btn_商城", "btn_icon_text"},
        {"f_Label_能量", "Label_icon_text"},
        {"f_Label_灵石", "Label_icon_text"},
        {"f_btn_设置", "btn_icon_text"}}},
      {"ui_Game",
       "ui_Game",
       "component",
       {{"f_ui_顶部", "ui_DingBu"},
        {"f_text_fps", "text"},
        {"f_ui_除妖", "ui_ChuYao"},
        {"f_ui_日志", "ui_RiZhi"},
        {"f_ui_玩家", "ui_WanJia"},
        {"f_ui_底部", "ui_DiBu"}}},
      {"ui_RiZhi",
       "ui_日志",
       "component",
       {{"f_list", "list"}, {"f_btn_清空", "Button_text_PuTong"}}},
      {"ui_WanJia",
       "ui_玩家",
       "component",
       {{"f_text_等级", "richtext"},
        {"f_bar_进度条", "bar_JingYan"},
        {"f_装备栏", "ZhuangBeiLan"},
        {"f_特殊栏", "TeShuLan"},
        {"f_text_战力", "richtext"},
        {"f_list_属性列表", "list"},
        {"f_战力改变", "transition"}}},
      {"Window_ChengHao",
       "Window_称号",
       "label",
       {{"f_c1", "controller"}, {"f_closeButton", "button"}}},
      {"Window_ChongWu",
       "Window_宠物",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_list", "list"},
        {"f_btn_升级", "Button_text_PuTong"},
        {"f_text_升级消耗", "richtext"},
        {"f_btn_未解锁", "Button_text_PuTong"}}},
      {"Window_ChouJiang",
       "Window_抽奖",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_btn_开奖", "Button_text_PuTong"},
        {"f_list", "list"},
        {"f_text_出售价格", "richtext"}}},
      {"Window_ChuMo",
       "Window_除魔",
       "label",
       {{"f_closeButton", "button"},
        {"f_icon_玩家", "loader"},
        {"f_icon_敌人", "loader"},
        {"f_bar_进度", "progressbar"},
        {"f_btn_除魔", "Button_text_PuTong"},
        {"f_text_玩家战力", "richtext"},
        {"f_text_敌人战力", "richtext"},
        {"f_text_奖励", "text"},
        {"f_bar_玩家hp", "progressbar"},
        {"f_bar_敌人hp", "progressbar"},
        {"f_text_除魔价格", "richtext"},
        {"f_list_玩家属性", "list"},
        {"f_list_敌人属性", "list"},
        {"f_玩家攻击", "transition"},
        {"f_敌人攻击", "transition"}}},
      {"Window_ChuShou", "Window_出售", "label", {{"f_closeButton", "button"}, {"f_list", "list"}}},
      {"Window_DongFu",
       "Window_洞府",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_list", "list"},
        {"f_btn_购买", "Button_text_PuTong"},
        {"f_btn_出售", "Button_text_PuTong"}}},
      {"Window_GuaJi",
       "Window_挂机",
       "label",
       {{"f_closeButton", "button"}, {"f_list", "list"}, {"f_text_提示", "text"}}},
      {"Window_JiangLi",
       "Window_奖励",
       "label",
       {{"f_btn_出售", "Button_text_PuTong"},
        {"f_btn_自动替换", "button"},
        {"f_btn_装备", "Button_text_PuTong"},
        {"f_List_奖励列表", "list"}}},
      {"Window_JuLingZhen",
       "Window_聚灵阵",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_bar_进度", "progressbar"},
        {"f_text_时间", "text"},
        {"f_list", "list"},
        {"f_btn_时间缩短", "button"},
        {"f_text_出售价格", "richtext"},
        {"f_btn_招募工人", "Button_text_PuTong"},
        {"f_label_总工人数", "Label_text"},
        {"f_label_剩余工人数", "Label_text"}}},
      {"Window_LianDan",
       "Window_炼丹",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_text_炼制丹药", "text"},
        {"f_text_介绍", "text"},
        {"f_bar_进度", "progressbar"},
        {"f_btn_炼制", "Button_text_PuTong"},
        {"f_btn_一直炼制", "Button_text_PuTong"},
        {"f_btn_取丹", "Button_text_PuTong"},
        {"f_btn_取消炼制", "Button_text_PuTong"},
        {"f_list_药材", "list"},
        {"f_list_炼制丹", "list"},
        {"f_text_提示", "text"},
        {"f_list_库存", "list"},
        {"f_提示图片", "image"}}},
      {"Window_LiLian",
       "Window_历练",
       "label",
       {{"f_c1", "controller"}, {"f_closeButton", "button"}, {"f_list", "list"}}},
      {"Window_LiXianJiangLi",
       "Window_离线奖励",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_text_获得奖励", "text"},
        {"f_btn_领取", "Button_text_PuTong"}}},
      {"Window_ShangCheng",
       "Window_商城",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_list_特殊商城", "list"},
        {"f_list_普通商城", "list"}}},
      {"Window_SheZhi",
       "Window_设置",
       "label",
       {{"f_closeButton", "button"},
        {"f_btn_开启声音", "Button_text_PuTong"},
        {"f_btn_关闭声音", "Button_text_PuTong"},
        {"f_input_兑换码", "input"},
        {"f_btn_兑换", "Button_text_PuTong"},
        {"f_btn_统计", "Button_text_PuTong"},
        {"f_list_存档", "list"},
        {"f_框_文件", "shape"},
        {"f_input_文件", "input"},
        {"f_btn_导出", "Button_text_PuTong"},
        {"f_btn_导入", "Button_text_PuTong"}}},
      {"Window_TongJi",
       "Window_统计",
       "label",
       {{"f_closeButton", "button"}, {"f_list_统计", "list"}}},
      {"Window_ShuLiangXuanZe",
       "Window_数量选择",
       "label",
       {{"f_input_数量", "input"},
        {"f_btn_出售购买", "Button_text_PuTong"},
        {"f_closeButton", "button"},
        {"f_text_详情", "text"},
        {"f_text_详情_2", "text"}}},
      {"Window_TaoZhuang",
       "Window_套装",
       "label",
       {{"f_closeButton", "button"},
        {"f_list", "list"},
        {"f_btn_广告购买", "button"},
        {"f_已购买", "Label_text"}}},
      {"Window_TuPo",
       "Window_突破",
       "label",
       {{"f_c1", "controller"},
        {"f_closeButton", "button"},
        {"f_text_当前境界", "text"},
        {"f_text_需突破的境界", "text"},
        {"f_突破几率", "text"},
        {"f_btn_突破", "Button_text_PuTong"},
        {"f_丹药", "WuPinitem"},
        {"f_bar_进度", "progressbar"},
        {"f_动画", "movieclip"},
        {"f_text_库存数量", "text"}}},
      {"Window_vip",
       "Window_vip",
       "label",
       {{"f_closeButton", "button"},
        {"f_list", "list"},
        {"f_text_倒计时", "text"},
        {"f_btn_广告购买", "button"},
        {"f_btn_领取奖励", "Button_text_PuTong"},
        {"f_是否可领取", "image"},
        {"f_已购买", "Label_text"}}},
      {"Window_XinXiKuang",
       "Window_信息框",
       "label",
       {{"f_closeButton", "button"},
        {"f_text_conter", "richtext"},
        {"f_btn_确定", "Button_text_PuTong"},
        {"f_btn_取消", "Button_text_PuTong"}}},
      {"Window_ZiDongChuYao",
       "Window_自动除妖",
       "label",
       {{"f_closeButton", "button"},
        {"f_btn_自动除妖", "button"},
        {"f_btn_凡阶", "button"},
        {"f_btn_黄阶", "button"},
        {"f_btn_玄阶", "button"},
        {"f_btn_地阶", "button"},
        {"f_btn_天阶", "button"},
        {"f_btn_神阶", "button"},
        {"f_btn_战力高于当前装备不出售", "button"}}},
      {"bar_ChuYao", "bar_除妖", "progressbar", {{"f_text", "text"}}},
      {"bar_JingYan", "bar_经验", "progressbar", {{"f_text_等级", "text"}}},
      {"btn_icon_text", "btn_icon_text", "button", {{"f_image_红点", "image"}}},
      {"Button_ChuYao", "Button_除妖", "button", {{"f_text_价格", "richtext"}}},
      {"Button_text_PuTong",
       "Button_text_普通",
       "button",
       {{"f_c1", "controller"}, {"f_image_红点", "image"}}},
      {"CunDang_Item",
       "存档item",
       "label",
       {{"f_text_时间", "text"}, {"f_text_等级", "text"}, {"f_btn_恢复", "Button_text_PuTong"}}},
      {"TongJiItem", "统计item", "label", {{"f_text_名称", "text"}, {"f_text_数值", "text"}}},
      {"ChengHao_Item",
       "称号_Item",
       "label",
       {{"f_label_是否购买", "Label_text"}, {"f_bar_进度", "progressbar"}}},
      {"ChouJiangitem", "抽奖item", "button", {{"f_text_数量", "text"}, {"f_特效", "movieclip"}}},
      {"DongFuitem", "洞府item", "button", {{"f_text_数量", "text"}}},
      {"GuaJiitem",
       "挂机item",
       "label",
       {{"f_btn_升级", "Button_text_PuTong"},
        {"f_bar_进度", "progressbar"},
        {"f_text_数量", "text"},
        {"f_text_出售价格", "richtext"}}},
      {"JuLingZhenItem",
       "聚灵阵Item",
       "label",
       {{"f_btn_加", "Button_text_PuTong"},
        {"f_label_工人数量", "Label_text"},
        {"f_btn_减", "Button_text_PuTong"},
        {"f_label_产出", "Label_text"},
        {"f_label_产出数量", "Label_text"}}},
      {"Label_icon_text", "Label_icon_text", "label", {{"f_btn_加号", "button"}}},
      {"Label_text", "Label_text", "label", {{"f_t0", "transition"}}},
      {"LianDanitem", "炼丹item", "button", {{"f_text_数量", "text"}}},
      {"LiLianitem",
       "历练item",
       "label",
       {{"f_c1", "controller"},
        {"f_btn_历练一次", "Button_text_PuTong"},
        {"f_btn_历练十次", "Button_text_PuTong"},
        {"f_label_奖励", "Label_text"},
        {"f_label_需求", "Label_text"},
        {"f_bar_进度", "progressbar"},
        {"f_label_领取奖励", "Label_text"},
        {"f_btn_普通领取", "Button_text_PuTong"},
        {"f_btn_加倍领取", "button"}}},
      {"PuTongShangChengitem", "普通商城item", "button", {{"f_text_出售价格", "richtext"}}},
      {"RenWuitem", "任务item", "button", {{"f_btn_任务", "image"}, {"f_是否完成", "image"}}},
      {"TeShuitem", "特殊item", "button", {{"f_c1", "controller"}, {"f_边框", "loader"}}},
      {"TeShuLan",
       "特殊栏",
       "component",
       {{"f_宠物", "TeShuitem"},
        {"f_加群", "TeShuitem"},
        {"f_Vip", "TeShuitem"},
        {"f_套装", "TeShuitem"}}},
      {"TeShuShangChengitem",
       "特殊商城item",
       "label",
       {{"f_btn_购买", "button"}, {"f_text_数量", "text"}, {"f_text_提示", "text"}}},
      {"WuPinitem", "物品item", "button", {{"f_text_数量", "text"}}},
      {"WuQiitem",
       "武器item",
       "button",
       {{"f_c1", "controller"},
        {"f_背景", "shape"},
        {"f_边框", "loader"},
        {"f_text_等级", "richtext"},
        {"f_text_品质", "richtext"}}},
      {"ZhuangBeiLan", "装备栏", "component", {{"f_list", "list"}}},
      {"ZhuangBeiXinXi",
       "装备信息",
       "component",
       {{"f_武器item", "WuQiitem"},
        {"f_list", "list"},
        {"f_label_战力", "Label_text"},
        {"f_label_是否新装备", "label"},
        {"f_label_出售价格", "Label_text"},
        {"f_label_武器类型", "label"}}},
      {"ui_XinXiKuang",
       "ui_信息框",
       "component",
       {{"f_frame", "Window_XinXiKuang"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_vip",
       "ui_vip",
       "component",
       {{"f_frame", "Window_vip"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_LiLian",
       "ui_历练",
       "component",
       {{"f_frame", "Window_LiLian"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ChuShou",
       "ui_出售",
       "component",
       {{"f_frame", "Window_ChuShou"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ShangCheng",
       "ui_商城",
       "component",
       {{"f_frame", "Window_ShangCheng"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ShuLiangXuanZe",
       "ui_数量选择",
       "component",
       {{"f_frame", "Window_ShuLiangXuanZe"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_TaoZhuang",
       "ui_套装",
       "component",
       {{"f_frame", "Window_TaoZhuang"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ChongWu",
       "ui_宠物",
       "component",
       {{"f_frame", "Window_ChongWu"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ChouJiang",
       "ui_抽奖",
       "component",
       {{"f_frame", "Window_ChouJiang"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_GuaJi",
       "ui_挂机",
       "component",
       {{"f_frame", "Window_GuaJi"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_DongFu",
       "ui_洞府",
       "component",
       {{"f_frame", "Window_DongFu"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_LianDan",
       "ui_炼丹",
       "component",
       {{"f_frame", "Window_LianDan"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_LiXianJiangLi",
       "ui_离线奖励",
       "component",
       {{"f_frame", "Window_LiXianJiangLi"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_TongJi",
       "ui_统计",
       "component",
       {{"f_frame", "Window_TongJi"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ChengHao",
       "ui_称号",
       "component",
       {{"f_frame", "Window_ChengHao"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_TuPo",
       "ui_突破",
       "component",
       {{"f_frame", "Window_TuPo"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_JuLingZhen",
       "ui_聚灵阵",
       "component",
       {{"f_frame", "Window_JuLingZhen"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ZiDongChuYao",
       "ui_自动除妖",
       "component",
       {{"f_frame", "Window_ZiDongChuYao"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_SheZhi",
       "ui_设置",
       "component",
       {{"f_frame", "Window_SheZhi"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_ChuMo",
       "ui_除魔",
       "component",
       {{"f_frame", "Window_ChuMo"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"ui_JiangLi",
       "ui_奖励",
       "component",
       {{"f_frame", "Window_JiangLi"}, {"f_hide", "transition"}, {"f_show", "transition"}}},
      // The chance-pool debug view (behind the setting debug.chancePoolVisualizer).
      {"ui_GaiLvChi",
       "ui_概率池",
       "component",
       {{"f_frame", "Window_GaiLvChi"}, {"f_show", "transition"}, {"f_hide", "transition"}}},
      {"Window_GaiLvChi",
       "Window_概率池",
       "label",
       {{"f_closeButton", "button"},
        {"f_text_池名", "text"},
        {"f_stack", "component"},
        {"f_list", "list"},
        {"f_text_总权重", "text"},
        {"f_btn_切换", "Button_text_PuTong"}}},
      {"GaiLvChiitem", "概率池item", "label", {{"f_bar_比例", "progressbar"}}},
  };
  return table;
}

// A plain struct that a test makes as its first local, not a googletest fixture class. Locals are
// destroyed in reverse order, so the objects a test creates after it are gone before the interface
// is.
struct BindingsFixture {
  // Members are made before the constructor's body runs, so the interface already exists when the
  // classes are bound.
  testing_ui::ManualUi ui;
  // Without this call items come out as plain components, as the last test shows, and the casts
  // and field checks of the tests using this struct would fail.
  BindingsFixture() { Main::MainBinder::BindAll(); }
};

// Looks through the generated table for an exact match of the name. The result points into that
// table and is not a copy, and it is null for an unknown name, so both callers assert on it before
// reading from it.
const ui::BindingInfo* generated(const std::string& className) {
  // Bound by reference on purpose: the address of the element is returned, and that of a copy made
  // for the loop would be invalid as soon as the function ended.
  for (const auto& info : Main::MainBinder::Bindings()) {
    if (info.className == className) return &info;
  }
  // Reached when a class in the catalogue was not generated, for example after its item was
  // renamed in the package.
  return nullptr;
}

// The kind of an object as the catalogue names it: its binding class, or its plain kind.
std::string kindOf(const ui::BoundField& field) {
  // Controllers and transitions are asked about first because they are held in members of their
  // own, apart from the node. Such a field would otherwise be judged by its node.
  if (field.controller) return "controller";
  if (field.transition) return "transition";
  // No kind in the catalogue has this text, so a field left unset shows up as a readable mismatch
  // and not as a null pointer being followed.
  if (!field.node) return "(none)";
  // The class name goes before the plain kind, since a bound object has both. A Button_text_PuTong
  // is also a button, and the catalogue lists it by its class; a close button without a class of
  // its own has an empty name and falls through to "button".
  if (!field.node->bindingName().empty()) return std::string(field.node->bindingName());
  return std::string(ui::kindName(field.node->kind()));
}

// Compares descriptions only and creates no object, so it needs neither an interface nor
// BindAll().
TEST(Bindings, EveryCatalogueClassIsGeneratedWithItsFieldsInOrder) {
  // The loop below finds a class that is missing, but not one too many; the equal sizes cover
  // that. An EXPECT lets the loop run on after a mismatch and name the class concerned.
  EXPECT_EQ(Main::MainBinder::Bindings().size(), catalogue().size());
  for (const auto& expected : catalogue()) {
    SCOPED_TRACE(expected.className);
    const ui::BindingInfo* info = generated(expected.className);
    // An ASSERT, as the next lines read through the pointer. It ends the whole test at the first
    // missing class, so classes further down the table go unreported until that one is there.
    ASSERT_NE(info, nullptr) << "no generated class";
    EXPECT_EQ(info->itemName, expected.itemName);
    EXPECT_EQ(info->baseKind, expected.kind);
    // Copied into the catalogue's own type, so that one comparison covers names, kinds, number and
    // order, and a failure prints both lists whole.
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [name, kind] : info->fields)
      fields.emplace_back(name, kind);
    // Equal only if the same pairs stand at the same places: exchanging f_show and f_hide in one
    // entry is enough to fail.
    EXPECT_EQ(fields, expected.fields);
  }
}

// The step from description to live object: a class can be described correctly and still be
// created with a field unset or a child of the wrong class. Every catalogue entry is therefore
// made once and its fields are read back.
TEST(Bindings, CreatedInstancesHoldEveryFieldAsTheListedKind) {
  BindingsFixture f;
  for (const auto& expected : catalogue()) {
    SCOPED_TRACE(expected.className);
    const ui::BindingInfo* info = generated(expected.className);
    ASSERT_NE(info, nullptr);
    // Held for the whole pass through the loop, because the fields read below belong to this
    // object. It is released before the next class is made.
    std::shared_ptr<ui::Node> instance = info->create();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->bindingName(), expected.className);
    // The plain kind must survive the binding: an instance of bar_JingYan names that class as its
    // binding and still reports progressbar as its kind.
    EXPECT_EQ(std::string(ui::kindName(instance->kind())), expected.kind);
    // Ties the object to the package item it was made from; two classes exchanged in the table
    // would differ here.
    EXPECT_EQ(instance->resourceUrl(), info->url);
    const auto fields = instance->boundFields();
    // Must stop the test on a difference, since the loop uses one index for both lists and would
    // run past the end of a shorter catalogue entry.
    ASSERT_EQ(fields.size(), expected.fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].name, expected.fields[i].first);
      // Taken from the object itself and not from the generated text. A child made as a plain
      // button gives "button" here where the catalogue says Button_text_PuTong.
      EXPECT_EQ(kindOf(fields[i]), expected.fields[i].second) << fields[i].name;
    }
  }
}

// Follows typed members as the game's code would, several levels down, and then checks items that
// a list creates later, which are not there when the parent is made.
TEST(Bindings, ChildrenAndListItemsAreMadeAsTheirBindingClasses) {
  BindingsFixture f;
  auto game = Main::ui_Game::CreateInstance();
  ASSERT_TRUE(game);
  // The declared type is a check in itself: if the field were generated with an unrelated type,
  // this would not compile.
  Main::ui_WanJia* player = game->f_ui_玩家;
  ASSERT_NE(player, nullptr);
  EXPECT_NE(dynamic_cast<Main::bar_JingYan*>(player->f_bar_进度条), nullptr);
  // Passes from ui_Game through ui_DiBu and Button_text_PuTong to an image, so the fields must
  // have been filled at each level and not just in the outermost object.
  EXPECT_NE(game->f_ui_底部->f_btn_突破->f_image_红点, nullptr);
  // Rich text and plain text are different kinds, and the catalogue lists this price as richtext.
  EXPECT_EQ(game->f_ui_除妖->f_btn_除妖->f_text_价格->kind(), ui::NodeKind::RichText);

  ui::List* slots = player->f_装备栏->f_list;
  // No item is named in the call, so the list itself settles what is made. The result is typed as
  // a plain node, and only a cast can tell whether the binding class was used.
  ui::Node* slot = slots->addItemFromPool();
  auto* weapon = dynamic_cast<Main::WuQiitem*>(slot);
  ASSERT_NE(weapon, nullptr) << "a list item of a bound item is its binding class";
  // The right class is not enough: its fields must be filled as well when a list makes the object.
  // One node and one controller are tried, as the two are different sorts of field.
  EXPECT_NE(weapon->f_背景, nullptr);
  EXPECT_NE(weapon->f_c1, nullptr);

  // A second list with another item class, so that the result does not rest on WuQiitem alone.
  // Here the field tried is a transition.
  ui::List* lines = game->f_ui_除妖->f_list_任务奖励;
  auto* line = dynamic_cast<Main::Label_text*>(lines->addItemFromPool());
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->f_t0, nullptr);
}

// The counterpart to the tests above: it makes its own interface and leaves out BindingsFixture,
// whose constructor would bind the classes.
TEST(Bindings, WithoutBindAllItemsArePlainComponents) {
  testing_ui::ManualUi ui;
  // Loaded by path here, then addressed below by the package's name, "Main", and the item's name.
  ui.root.packages().load("ui/Main");
  auto plain = ui.root.packages().create("Main", "ui_Game");
  ASSERT_TRUE(plain);
  // An empty name marks an unbound object, and kindOf() relies on that to fall back to the plain
  // kind.
  EXPECT_TRUE(plain->bindingName().empty());
  // The item is the same, but the object was never made as the class, so the cast gives null. Code
  // that needs the typed fields has to have BindAll() run before its objects are created.
  EXPECT_EQ(dynamic_cast<Main::ui_Game*>(plain.get()), nullptr);
}

}  // namespace
