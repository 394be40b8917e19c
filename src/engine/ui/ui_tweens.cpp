/*
 * Builds tweens that drive one property of a UI component. Each shortcut hands a getter and a
 * setter to PropertyTween, which wraps them in closures that look the component up again on every
 * call. The tween is then linked to the component's object and returned to the caller.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::tweens {

namespace {
// A value tween that reads and writes the component's property through a weak reference and
// is linked to the component's object.
template <class V, class C, class Get, class Set>
TweenPtr PropertyTween(C* target, V end, float duration, Get get, Set set) {
  WeakRef<C> ref(target);
  auto tween = To<V>(
      [ref, end, get] {
        C* c = ref.get();
        // With the component gone there is nothing to read, so the end value stands in for the
        // current one.
        return c ? get(*c) : end;
      },
      [ref, set](V v) {
        if (C* c = ref.get()) set(*c, v);
      },
      end, duration);
  tween->SetLink(target ? target->gameObject() : nullptr);
  return tween;
}
}  // namespace

TweenPtr DOAnchorPos(RectTransform* target, Vector2 end, float duration) {
  // Each write adds the anchor reference of that moment, so the motion stays relative to the
  // parent's rect even if that is resized midway.
  return PropertyTween<Vector2>(
      target, end, duration, [](RectTransform& rt) { return rt.AnchoredPosition(); },
      [](RectTransform& rt, Vector2 v) { rt.SetAnchoredPosition(v); });
}

TweenPtr DOValue(Slider* target, float end, float duration) {
  // Writing through SetValue means onValueChanged is raised at each step that changes the clamped
  // value.
  return PropertyTween<float>(
      target, end, duration, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); });
}

TweenPtr DOFade(Image* target, float alpha, float duration) {
  return PropertyTween<float>(
      target, alpha, duration, [](Image& i) { return i.Alpha(); }, [](Image& i, float v) { i.SetAlpha(v); });
}

TweenPtr DOFade(Text* target, float alpha, float duration) {
  return PropertyTween<float>(
      target, alpha, duration, [](Text& t) { return t.Alpha(); }, [](Text& t, float v) { t.SetAlpha(v); });
}

}  // namespace engine::tweens
