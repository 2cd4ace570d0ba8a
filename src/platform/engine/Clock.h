#pragma once

#include <chrono>

namespace engine {

// The one source of time. The app runs on the real clock; tests, the scripted
// driver and the fast simulation run on a manual clock they advance themselves.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;  // seconds since an arbitrary start
  // The device's date and time (the offline reward's clock when the network has none).
  virtual std::chrono::system_clock::time_point wallTime() const = 0;
};

class RealClock final : public Clock {
 public:
  double now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - start_).count();
  }
  std::chrono::system_clock::time_point wallTime() const override {
    return std::chrono::system_clock::now();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
 public:
  double now() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }
  // The date at construction moved on by the manual time, so that fast-forwarded play
  // and the device's date agree.
  std::chrono::system_clock::time_point wallTime() const override {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(now_));
  }

 private:
  double now_ = 0;
  std::chrono::system_clock::time_point start_ = std::chrono::system_clock::now();
};

}  // namespace engine
