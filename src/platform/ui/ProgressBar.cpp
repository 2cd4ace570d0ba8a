#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Root.h"

namespace ui {

ProgressBar::~ProgressBar() {
  tween_.dispose();
}

void ProgressBar::setValue(double value) {
  if (value == value_) return;
  value_ = value;
  update();
}

void ProgressBar::setMax(double max) {
  if (max == max_) return;
  max_ = max;
  update();
}

void ProgressBar::setMin(double min) {
  if (min == min_) return;
  min_ = min;
  update();
}

double ProgressBar::ratio() const {
  // An empty or reversed range reads as an empty bar and avoids dividing by zero.
  if (max_ <= min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void ProgressBar::setTitleType(ProgressTitle type) {
  titleType_ = type;
  update();
}

engine::Subscription ProgressBar::tweenValue(double to, double duration,
                                             std::function<void()> onComplete) {
  tween_.dispose();
  Root* root = Root::currentOrNull();
  // Without a root there is no clock, so the value jumps to its end and the completion runs before
  // this returns.
  if (!root) {
    setValue(to);
    if (onComplete) onComplete();
    return {};
  }
  tween_ = root->tweens().start(
      value_, to, duration, [this](double v) { setValue(v); }, std::move(onComplete),
      engine::Tweener::linear, lifetime_);
  return tween_;
}

void ProgressBar::stopTween() {
  tween_.dispose();
}

void ProgressBar::update() {
  if (!putOffWhileUnseen()) show();
}

void ProgressBar::show() {
  if (Node* bar = child("bar")) {
    if (barFullWidth_ < 0) barFullWidth_ = bar->width();
    bar->setSize(static_cast<float>(barFullWidth_ * ratio()), bar->height());
    if (auto* picture = dynamic_cast<Image*>(bar)) picture->setFullWidth(barFullWidth_);
  }
  if (Node* title = child("title")) {
    auto number = [](double v) {
      return fmt::format("{}", static_cast<long long>(std::llround(v)));
    };
    // What the fill shows: a value past the range reads as the end it passed.
    const double shown = max_ > min_ ? std::clamp(value_, min_, max_) : value_;
    switch (titleType_) {
      case ProgressTitle::None:
        break;
      case ProgressTitle::Percent:
        title->setText(number(ratio() * 100) + "%");
        break;
      case ProgressTitle::ValueAndMax:
        title->setText(number(shown) + "/" + number(max_));
        break;
      case ProgressTitle::Value:
        title->setText(number(shown));
        break;
    }
  }
  invalidate();
}

void ProgressBar::applyLook(const Look& look) {
  Component::applyLook(look);
  if (look.max) setMax(*look.max);
  if (look.value) setValue(*look.value);
  if (look.titleType) setTitleType(*look.titleType);
}

void ProgressBar::onConstructed() {
  Component::onConstructed();
  // The item's look may already have set a value and shrunk the fill; its full width
  // was taken before that.
  if (Node* bar = child("bar"); bar && barFullWidth_ < 0) barFullWidth_ = bar->width();
  update();
}

}  // namespace ui
