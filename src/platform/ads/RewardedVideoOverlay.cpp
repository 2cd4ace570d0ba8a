#include "platform/ads/RewardedVideoOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Root.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace adnet {

namespace {

constexpr float kVideoWidth = 1280;
constexpr float kVideoHeight = 720;
constexpr float kBarHeight = 12;

// The shared pointer is moved into the parent, so the returned raw pointer relies on the parent
// keeping the child.
template <class T>
T* add(ui::Component& parent, std::string name, float x, float y, float width, float height) {
  auto node = std::make_shared<T>();
  node->setName(std::move(name));
  node->setXY(x, y);
  node->setSize(width, height);
  return static_cast<T*>(parent.addChild(std::move(node)));
}

ui::Text* addText(ui::Component& parent, std::string name, float x, float y, float width,
                  float height, int fontSize) {
  auto* text = add<ui::Text>(parent, std::move(name), x, y, width, height);
  text->setFontSize(fontSize);
  text->setColor(ui::Color::white());
  text->setAlign(ui::HAlign::Center);
  text->setVerticalAlign(ui::VAlign::Middle);
  text->setSingleLine(true);
  return text;
}

}  // namespace

// Both times round up because the countdown moves in whole ticks: 14.2 seconds become 15 and a
// close time of 0.5 becomes 1, while 0 stays 0 and turns the early close off. totalSeconds_ copies
// secondsLeft_, so secondsLeft_ must stay declared before it.
RewardedVideoOverlay::RewardedVideoOverlay(double seconds, double closeAtSecond, Handlers handlers)
    : secondsLeft_(static_cast<int>(std::ceil(seconds))),
      totalSeconds_(secondsLeft_),
      closeAtSecond_(static_cast<int>(std::ceil(closeAtSecond))),
      handlers_(std::move(handlers)) {}

RewardedVideoOverlay::~RewardedVideoOverlay() {
  // The tick callback holds a raw this, so the timer must not outlive the window.
  countdown_.dispose();
}

std::string RewardedVideoOverlay::countdownText() const {
  return ended() ? "奖励已获得，可关闭" : fmt::format("{0}秒后获得奖励", secondsLeft_);
}

void RewardedVideoOverlay::initWindow() {
  auto pane = std::make_shared<ui::Component>();
  pane->setName("视频");
  pane->setSize(ui::Root::kDesignWidth, ui::Root::kDesignHeight);
  // The video covers the game: taps never reach what lies below.
  pane->setOpaque(true);
  setContentPane(pane);
  pane->makeFullScreen();

  auto* backdrop = add<ui::Shape>(*pane, "背景", 0, 0, pane->width(), pane->height());
  backdrop->setFillColor({8, 10, 16, 235});
  // Over the margins beside the design area too: a video fills the phone's screen.
  ui::Root::current().fillWindow(*backdrop, false);

  const float left = (pane->width() - kVideoWidth) / 2;
  const float top = (pane->height() - kVideoHeight) / 2;
  auto* picture = add<ui::Button>(*pane, "画面", left, top, kVideoWidth, kVideoHeight);
  picture->setSound(false);
  auto* image = add<ui::Image>(*picture, "图", 0, 0, kVideoWidth, kVideoHeight);
  image->setImage(kPicture);
  picture->onClick.set([this] {
    if (handlers_.clicked) handlers_.clicked();
  });

  auto* track = add<ui::Shape>(*pane, "进度槽", left, top + kVideoHeight, kVideoWidth, kBarHeight);
  track->setFillColor({60, 64, 76, 255});
  progress_ = add<ui::Shape>(*pane, "进度", left, top + kVideoHeight, 0, kBarHeight);
  progress_->setFillColor({255, 196, 64, 255});

  auto* badge = add<ui::Shape>(*pane, "倒计时底", left + 24, top + 24, 420, 64);
  badge->setFillColor({0, 0, 0, 150});
  badge->setCornerRadius(32);
  countdownText_ = addText(*pane, "倒计时", left + 24, top + 24, 420, 64, 32);

  auto* label =
      addText(*pane, "标签", left + kVideoWidth - 164, top + kVideoHeight - 64, 140, 44, 24);
  label->setText("广告");
  label->setColor({255, 255, 255, 200});

  closeButton_ = add<ui::Button>(*pane, "关闭", left + kVideoWidth - 88, top + 24, 64, 64);
  auto* disc = add<ui::Shape>(*closeButton_, "底", 0, 0, 64, 64);
  disc->setType(ui::ShapeType::Ellipse);
  disc->setFillColor({0, 0, 0, 170});
  disc->setLine({255, 255, 255, 220}, 3);
  auto* cross = addText(*closeButton_, "title", 0, 0, 64, 64, 36);
  cross->setText("×");
  closeButton_->onClick.set([this] { close(); });

  redraw();
  countdown_ = engine::Runtime::current().scheduler().interval(
      1.0, [this](std::int64_t) { tick(); }, lifetime_);
}

// With 3 seconds and a close time of 2, the second tick leaves 1 second and closes without calling
// ended. With a close time of 3 the third tick takes the ended branch and returns first, so the
// window stays.
void RewardedVideoOverlay::tick() {
  if (ended()) return;
  ++secondsShown_;
  --secondsLeft_;
  redraw();
  if (ended()) {
    countdown_.dispose();
    if (handlers_.ended) handlers_.ended();
    return;
  }
  if (closeAtSecond_ > 0 && secondsShown_ >= closeAtSecond_) close();
}

void RewardedVideoOverlay::close() {
  dismiss();
  if (handlers_.closed) handlers_.closed();
}

// Hiding is skipped when the window is not showing, so a repeated call only disposes the countdown
// again.
void RewardedVideoOverlay::dismiss() {
  countdown_.dispose();
  if (isShowing()) hideImmediately();
}

void RewardedVideoOverlay::redraw() {
  // The text is created after the bar, so this one check covers both before initWindow() has run.
  if (!countdownText_) return;
  countdownText_->setText(countdownText());
  // With 12 of 15 seconds left the share is 0.2 and the bar is 256 wide. A total of 0 gives a full
  // bar instead of a division by zero.
  const float shown =
      totalSeconds_ > 0 ? 1.0F - static_cast<float>(secondsLeft_) / totalSeconds_ : 1;
  progress_->setSize(kVideoWidth * shown, kBarHeight);
}

}  // namespace adnet
