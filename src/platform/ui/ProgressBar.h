#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Subscription.h"
#include "platform/ui/Component.h"

namespace ui {

// A bar showing value out of max: its child "bar" is widened to the share of its full
// width, its text child "title" shows the number (per titleType).
class ProgressBar : public Component {
 public:
  ProgressBar() : Component(NodeKind::ProgressBar) {}
  ~ProgressBar() override;

  double value() const { return value_; }
  void setValue(double value);
  double max() const { return max_; }
  void setMax(double max);
  double min() const { return min_; }
  void setMin(double min);
  // (value - min) / (max - min), kept in [0, 1].
  double ratio() const;
  ProgressTitle titleType() const { return titleType_; }
  void setTitleType(ProgressTitle type);

  // Moves the value to `to` over `duration` seconds on the root's clock, linearly.
  // A new tween cancels a running one, whose completion then never runs.
  engine::Subscription tweenValue(double to, double duration,
                                  std::function<void()> onComplete = {});
  bool tweening() const { return tween_.active(); }
  // Cancels a running tween (no completion); the value stays where it is.
  void stopTween();

  void applyLook(const Look& look) override;
  void onConstructed() override;

 protected:
  void onDispose() override { stopTween(); }
  void onShowPutOff() override { show(); }

 private:
  // The fill and the number for the value (put off while unseen).
  void update();
  void show();

  double value_ = 50;
  double max_ = 100;
  double min_ = 0;
  ProgressTitle titleType_ = ProgressTitle::Percent;
  float barFullWidth_ = -1;
  engine::Subscription tween_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace ui
