#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Subscription.h"
#include "platform/ui/Window.h"

namespace ui {
class Button;
class Shape;
class Text;
}  // namespace ui

namespace adnet {

// The "video" the local network plays: a picture, a countdown on the game clock and a
// close button, over everything else. It lives on the main thread and tells the
// network what the viewer did; the network turns that into events.
// Its parts are named for the driver: RewardedVideoOverlay.画面 / 倒计时 / 关闭.
class RewardedVideoOverlay : public ui::Window {
 public:
  struct Handlers {
    std::function<void()> ended;    // the countdown ran out
    std::function<void()> clicked;  // the picture was tapped
    std::function<void()> closed;   // the close button, at any time
  };

  // `closeAtSecond` > 0: the viewer walks away after that many seconds.
  RewardedVideoOverlay(double seconds, double closeAtSecond, Handlers handlers);
  ~RewardedVideoOverlay() override;

  int secondsLeft() const { return secondsLeft_; }
  bool ended() const { return secondsLeft_ <= 0; }
  std::string countdownText() const;
  // Stops the countdown and takes the overlay off the screen without telling anyone.
  void dismiss();

  static constexpr const char* kPicture = "Res/广告/视频画面";

 protected:
  void initWindow() override;

 private:
  void tick();
  void close();
  void redraw();

  int secondsLeft_;
  int totalSeconds_;
  int closeAtSecond_;
  int secondsShown_ = 0;
  Handlers handlers_;
  engine::Subscription countdown_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
  ui::Text* countdownText_ = nullptr;
  ui::Shape* progress_ = nullptr;
  ui::Button* closeButton_ = nullptr;
};

}  // namespace adnet
