#include "combat/ChancePoolVisualizer.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "combat/窗口_概率池.h"
#include "combat/装备.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Root.h"
#include "ui/UIManager.h"

namespace combat {

namespace {
// In the top bar's empty stretch between the shop and the energy counter, clear of every
// control of the main panel.
constexpr float kButtonX = 180;
constexpr float kButtonY = 30;
}  // namespace

// Works on whole tenths, rounded half away from zero: 46.26 becomes 463, split into 46 and 3. The
// sign is written separately because -0.5 has a whole part of 0, which would lose it.
std::string ChancePoolVisualizer::fun_百分比文本(float percent) {
  const double tenths = std::round(static_cast<double>(percent) * 10.0);
  const long long whole = static_cast<long long>(tenths) / 10;
  const long long fraction = std::llabs(static_cast<long long>(tenths) % 10);
  std::string text = tenths < 0 ? "-" : "";
  if (whole != 0) text += std::to_string(std::llabs(whole));
  if (fraction != 0) text += "." + std::to_string(fraction);
  // "##.#" writes nothing at all for a zero share; a bar that reads ": %" reads badly.
  return text.empty() || text == "-" ? "0" : text;
}

void ChancePoolVisualizer::Start() {
  if (!runtime().settings().getBool(std::string(k设置键), false)) return;
  auto& forge = 装备::GetInstance();
  Watch(forge.品质几率(), forge.lifetime());
  fun_添加调试按钮();
}

void ChancePoolVisualizer::Update() {
  if (watch_) watch_();
}

// The root owns the button, so the weak pointer may already be empty here.
void ChancePoolVisualizer::OnDestroy() {
  if (const auto button = debugButton_.lock()) button->dispose();
}

void ChancePoolVisualizer::fun_添加调试按钮() {
  ui::Root* root = ui::Root::currentOrNull();
  if (!root) return;
  auto button = gameui::UIManager::LoadComponent("Main", "Button_调试");
  if (!button) return;
  button->setText("概率池");
  button->setXY(kButtonX, kButtonY);
  const engine::LifetimeToken alive = lifetime();
  button->onClick.set([this, alive] {
    if (!alive.expired()) Open();
  });
  debugButton_ = button;
  root->addChild(std::move(button));
}

窗口_概率池* ChancePoolVisualizer::Open() {
  auto* window = gameui::UIManager::Instance().ShowWindow<窗口_概率池>(false);
  const engine::LifetimeToken alive = lifetime();
  window->onToggle = [this, alive] {
    if (!alive.expired()) SetShowNormalizedValues(!showNormalizedValues);
  };
  fun_绘制();
  return window;
}

void ChancePoolVisualizer::SetShowNormalizedValues(bool normalized) {
  showNormalizedValues = normalized;
  // Switching modes changes only the labels; they must be rebuilt before drawing, which passes
  // them on as stored.
  fun_重写文本();
  fun_绘制();
}

void ChancePoolVisualizer::RefreshEntries(std::vector<Entry> entries, const std::string& poolName) {
  // The total must be complete before the first division: weights 150 and 80 give 230, shares of
  // about 0.652 and 0.348, and cumulative values of about 0.652 and 1.
  total_ = 0;
  for (const auto& entry : entries)
    total_ += entry.weight;
  shares_.clear();
  shares_.reserve(entries.size());
  std::size_t paletteIndex = 0;
  float cumulative = 0;
  for (auto& entry : entries) {
    Share share;
    share.name = std::move(entry.name);
    share.weight = entry.weight;
    share.share = total_ > 0 ? entry.weight / total_ : 0;
    cumulative += share.share;
    share.cumulative = cumulative;
    share.color = palette.empty() ? ui::Color::white() : palette[paletteIndex];
    if (!palette.empty()) paletteIndex = (paletteIndex + 1) % palette.size();
    shares_.push_back(std::move(share));
  }
  poolName_ = poolName;
  fun_重写文本();
  fun_绘制();
}

void ChancePoolVisualizer::fun_重写文本() {
  for (auto& share : shares_) {
    share.text = share.name + ": " +
                 (showNormalizedValues ? fun_百分比文本(share.share * 100.0f) + "%"
                                       : detail::ChancePoolWeightText(share.weight));
  }
}

void ChancePoolVisualizer::fun_绘制() {
  ui::Root* root = ui::Root::currentOrNull();
  if (!root) return;
  auto* window = gameui::UIManager::Instance().GetWindow<窗口_概率池>();
  if (window && window->isShowing())
    window->fun_显示(shares_, poolName_, total_, showNormalizedValues);
}

}  // namespace combat
