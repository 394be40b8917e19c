/*
 * Runs tweens from one shared list that TweenManager::Update walks once per call. For each tween,
 * Advance checks the link and adds the time delta, and Goto turns elapsed time into eased progress
 * for Apply. A Sequence takes its steps off that list and moves them itself from its own Apply, so
 * a step is never driven twice. The shortcuts build tweens that are already in the list, most of
 * them linked to their target's object.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"

namespace engine {

Tween& Tween::SetLink(GameObject* object) {
  has_link_ = true;
  // A null object still leaves has_link_ set, so the tween then depends on a default token instead
  // of counting as unlinked.
  link_ = object ? object->LifeToken() : LifeToken();
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // Goto may run Begin, the update callback and the completion callback here, all before killed_
  // is set. IsComplete() stays true afterwards.
  if (complete) Goto(TotalDuration());
  killed_ = true;
}

WaitUntil Tween::WaitForCompletion() {
  // Held weakly so that waiting does not keep the tween alive; one that is gone counts as
  // finished. The tween must be owned by a shared_ptr, or shared_from_this throws.
  std::weak_ptr<Tween> w = shared_from_this();
  return WaitUntil{[w] {
    auto t = w.lock();
    return !t || !t->IsActive();
  }};
}

WaitAwaiter Tween::AwaitCompletion(CancellationToken token) {
  std::weak_ptr<Tween> w = shared_from_this();
  return WaitUntilAsync(
      [w] {
        auto t = w.lock();
        return !t || !t->IsActive();
      },
      std::move(token));
}

void Tween::Goto(double elapsed) {
  if (!IsActive()) return;
  elapsed_ = elapsed;
  if (elapsed_ < delay_) return;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const double length = TweenLength();
  const double local = elapsed_ - delay_;
  // With a delay of 0.5 and a length of 2, an elapsed time of 1.5 gives local 1 and p 0.5. A zero
  // length jumps straight to the end.
  const float p = length <= 0 ? 1.f : static_cast<float>(std::min(1.0, local / length));
  Apply(p >= 1 ? easing::Progress(ease_, 1) : easing::Progress(ease_, p));
  if (on_update_) on_update_();
  if (p >= 1) {
    // Set before the callback, so a Kill or Goto made from inside it returns at once.
    completed_ = true;
    if (on_complete_) on_complete_();
  }
}

bool Tween::Advance(double scaled_delta, double unscaled_delta) {
  if (!IsActive()) return false;
  // Checked before Goto, because the setters may hold raw pointers into the linked object.
  if (!LinkAlive()) {
    killed_ = true;
    return false;
  }
  Goto(elapsed_ + (unscaled_ ? unscaled_delta : scaled_delta));
  return IsActive();
}

// --- Sequence ---

void Sequence::Place(double at, TweenPtr tween) {
  TweenManager::Remove(tween);  // the sequence drives its steps itself
  // Uses the tween's delay and duration as they are now: placed at 1 with delay 0.5 and duration
  // 2, it ends at 3.5. Changing them later does not move the sequence's end.
  length_ = std::max(length_, at + tween->TotalDuration());
  steps_.push_back(Step{at, std::move(tween), {}});
}

Sequence& Sequence::Append(TweenPtr tween) {
  // Saved before Place grows length_, so Join can reuse it. Appending 2 seconds and joining 3 puts
  // both at 0, and the next Append starts at 3.
  last_start_ = length_;
  Place(length_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
  Place(last_start_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(double at, TweenPtr tween) {
  // Leaves last_start_ alone: a Join after this still pairs with the last appended step.
  Place(at, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  length_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  steps_.push_back(Step{length_, nullptr, std::move(callback)});
  return *this;
}

void Sequence::Apply(float eased) {
  // Sequences run linearly; the ease of each step shapes its own motion.
  const double t = eased * length_;
  // Steps run in the order they were added, not by start time. A callback must not add steps to
  // this same sequence, as growing the vector would invalidate the loop.
  for (auto& step : steps_) {
    if (t + 1e-9 < step.start) continue;
    if (step.tween) {
      // A step that has already finished ignores this call, so passing it again on later frames is
      // harmless.
      step.tween->Goto(t - step.start);
    } else if (!step.fired) {
      // Marked first, so the callback runs once even if it moves the sequence again.
      step.fired = true;
      step.callback();
    }
  }
}

// --- Manager ---

namespace {
std::vector<TweenPtr>& Active() {
  static std::vector<TweenPtr> active;
  return active;
}
}  // namespace

void TweenManager::Add(TweenPtr tween) { Active().push_back(std::move(tween)); }

void TweenManager::Remove(const TweenPtr& tween) {
  auto& a = Active();
  a.erase(std::remove(a.begin(), a.end(), tween), a.end());
}

void TweenManager::Update() {
  auto& a = Active();
  // Tweens added by callbacks during the loop wait for the next update; the second bound covers
  // callbacks that shrink the list.
  const std::size_t n = a.size();
  const double dt = Time::DeltaTime(), udt = Time::UnscaledDeltaTime();
  for (std::size_t i = 0; i < n && i < a.size(); ++i) {
    TweenPtr t = a[i];  // keeps it alive through its callbacks
    t->Advance(dt, udt);
  }
  // Finished and killed tweens are swept out only after the loop, so that indexes stay steady
  // while it runs.
  a.erase(std::remove_if(a.begin(), a.end(), [](const TweenPtr& t) { return !t->IsActive(); }), a.end());
}

void TweenManager::KillAll() {
  // Emptied before the kills, so the list no longer holds any of the tweens being stopped.
  auto old = std::move(Active());
  Active().clear();
  for (auto& t : old) t->Kill(false);
}

// Tweens that ended since the last Update are still counted until it sweeps them.
std::size_t TweenManager::Count() { return Active().size(); }

// --- Shortcuts ---

namespace tweens {
namespace {
template <class T>
TweenPtr Linked(std::shared_ptr<T> t, Transform* target) {
  t->SetLink(target->gameObject());
  return t;
}
}  // namespace

TweenPtr DOMove(Transform* target, Vector3 end, float duration) {
  return Linked(To<Vector3>([target] { return target->Position(); }, [target](Vector3 v) { target->SetPosition(v); },
                            end, duration),
                target);
}

TweenPtr DOLocalMove(Transform* target, Vector3 end, float duration) {
  return Linked(To<Vector3>([target] { return target->LocalPosition(); },
                            [target](Vector3 v) { target->SetLocalPosition(v); }, end, duration),
                target);
}

TweenPtr DOScale(Transform* target, Vector3 end, float duration) {
  return Linked(To<Vector3>([target] { return target->LocalScale(); },
                            [target](Vector3 v) { target->SetLocalScale(v); }, end, duration),
                target);
}

TweenPtr DOScale(Transform* target, float end, float duration) {
  return DOScale(target, Vector3{end, end, end}, duration);
}

TweenPtr DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Shared by the start callback, which fills it, and the setter, which reads it on every step.
  auto origin = std::make_shared<Vector3>();
  auto t = To<float>(
      [] { return 0.f; },
      [target, origin, punch, vibrato, elasticity](float p) {
        // Damped oscillation: full punch at the start, back to the origin at the end.
        const float wave = std::sin(p * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)));
        // Elasticity scales how far the swing goes back past the origin.
        const float swing = wave < 0 ? wave * std::clamp(elasticity, 0.f, 1.f) : wave;
        // With vibrato 10, p = 0.05 gives wave 1 and adds 0.95 of the punch; p = 0.15 gives wave
        // -1 and, at elasticity 1, takes away 0.85 of it. At p = 1 the last factor is 0.
        target->SetLocalScale(*origin + punch * (swing * (1 - p)));
      },
      1.f, duration);
  // Keeps p equal to the raw progress; the default OutQuad would bend the oscillation.
  t->SetEase(Ease::Linear);
  auto start = [target, origin] { *origin = target->LocalScale(); };
  // Read the origin when the punch begins, not when it is created.
  auto seq = std::make_shared<Sequence>();
  TweenManager::Add(seq);
  // Added before the tween: both start at 0 and steps run in order, so the origin is read before
  // the first scale is written.
  seq->AppendCallback(start);
  seq->Append(t);
  seq->SetEase(Ease::Linear);
  // The link goes on the sequence because that is what the manager advances.
  seq->SetLink(target->gameObject());
  return seq;
}

std::shared_ptr<Sequence> DOSequence() {
  auto s = std::make_shared<Sequence>();
  s->SetEase(Ease::Linear);
  TweenManager::Add(s);
  return s;
}

TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignore_time_scale) {
  auto seq = DOSequence();
  // The interval is the sequence's whole length, so its completion is the call. Kill(true)
  // therefore runs the callback early, and Kill(false) drops it.
  seq->AppendInterval(delay);
  seq->OnComplete(std::move(callback));
  seq->SetUpdate(ignore_time_scale);
  return seq;
}
}  // namespace tweens

}  // namespace engine
