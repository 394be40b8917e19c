#pragma once
// Sources of real time: the system's steady clock (windowed) or a manual clock (headless, tests).
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since an arbitrary fixed origin.
  [[nodiscard]] virtual double Now() const = 0;
};

class RealClock final : public Clock {
 public:
  [[nodiscard]] double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
  }

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
 public:
  [[nodiscard]] double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
