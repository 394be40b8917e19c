#pragma once
// Tweens: values moved over time with an ease, on scaled or unscaled time, with callbacks,
// kill (with or without completing), sequences (append, join, insert, intervals, callbacks)
// and delayed calls. A tween is evaluated from its own elapsed time, so a step placed after
// another in a sequence starts at exactly the right moment.
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/task_awaiters.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Transform;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  /// true: runs on unscaled (real frame) time, unaffected by the time scale.
  Tween& SetUpdate(bool ignore_time_scale) {
    unscaled_ = ignore_time_scale;
    return *this;
  }
  Tween& OnUpdate(std::function<void()> cb) {
    on_update_ = std::move(cb);
    return *this;
  }
  Tween& OnComplete(std::function<void()> cb) {
    on_complete_ = std::move(cb);
    return *this;
  }
  /// Killed (without completing) when the object is destroyed.
  Tween& SetLink(GameObject* object);

  /// Stops the tween; with complete it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  [[nodiscard]] bool IsActive() const { return !killed_ && !completed_; }
  [[nodiscard]] bool IsComplete() const { return completed_; }
  [[nodiscard]] float Duration() const { return duration_; }
  /// Delay plus duration.
  [[nodiscard]] double TotalDuration() const { return delay_ + TweenLength(); }
  [[nodiscard]] bool Unscaled() const { return unscaled_; }

  /// For a routine: `co_yield tween->WaitForCompletion();` ends when the tween completes or is killed.
  [[nodiscard]] WaitUntil WaitForCompletion();
  /// For a task: `co_await tween->AwaitCompletion();`.
  [[nodiscard]] WaitAwaiter AwaitCompletion(CancellationToken token = {});

  /// Moves the tween to `elapsed` seconds after it was started (delay included).
  void Goto(double elapsed);
  /// Advances by the frame's delta (scaled or not, as set); returns false once finished.
  bool Advance(double scaled_delta, double unscaled_delta);

 protected:
  explicit Tween(float duration) : duration_(duration) {}
  /// Applies eased progress (0 at the start, 1 at the end).
  virtual void Apply(float eased) = 0;
  /// Called once when the tween leaves its delay.
  virtual void Begin() {}
  [[nodiscard]] virtual double TweenLength() const { return duration_; }
  [[nodiscard]] Ease CurrentEase() const { return ease_; }

 private:
  friend class Sequence;
  bool LinkAlive() const { return !has_link_ || !link_.expired(); }

  float duration_;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool begun_ = false, completed_ = false, killed_ = false;
  bool has_link_ = false;
  LifeToken link_;
  double elapsed_ = 0;
  std::function<void()> on_update_, on_complete_;
};

using TweenPtr = std::shared_ptr<Tween>;

/// Tween of any value through a getter and a setter; the start value is read when it begins.
template <class V>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Begin() override { start_ = getter_(); }
  void Apply(float eased) override { setter_(start_ + (end_ - start_) * eased); }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V start_{}, end_;
};

/// A timeline of tweens, intervals and callbacks.
class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) {}
  Sequence& Append(TweenPtr tween);
  /// Starts together with the last appended (or joined) step.
  Sequence& Join(TweenPtr tween);
  Sequence& Insert(double at, TweenPtr tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 protected:
  void Apply(float eased) override;
  [[nodiscard]] double TweenLength() const override { return length_; }

 private:
  struct Step {
    double start;
    TweenPtr tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(double at, TweenPtr tween);
  std::vector<Step> steps_;
  double length_ = 0;
  double last_start_ = 0;
};

/// Runs every active tween once a frame.
class TweenManager {
 public:
  static void Add(TweenPtr tween);
  static void Remove(const TweenPtr& tween);
  static void Update();
  static void KillAll();
  [[nodiscard]] static std::size_t Count();
};

namespace tweens {
template <class V>
std::shared_ptr<ValueTween<V>> To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  auto t = std::make_shared<ValueTween<V>>(std::move(getter), std::move(setter), end, duration);
  TweenManager::Add(t);
  return t;
}
TweenPtr DOMove(Transform* target, Vector3 end, float duration);
TweenPtr DOLocalMove(Transform* target, Vector3 end, float duration);
TweenPtr DOScale(Transform* target, Vector3 end, float duration);
TweenPtr DOScale(Transform* target, float end, float duration);
/// Shakes the scale by `punch` and settles back on the original scale.
TweenPtr DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
std::shared_ptr<Sequence> DOSequence();
/// Calls back after the delay (game time unless ignore_time_scale).
TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignore_time_scale = false);
}  // namespace tweens

}  // namespace engine
