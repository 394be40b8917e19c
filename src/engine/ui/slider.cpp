/*
 * Keeps a number inside a range and mirrors its place in that range onto the right anchor of an
 * optional fill element, with Set as the common path for value changes.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Clamp(float value) const {
  // The range may be given reversed (min above max); it still bounds the value.
  return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void Slider::Set(float value, bool notify) {
  // A NaN would pass through the clamp and compare unequal to the stored value, so it would be
  // stored and announced.
  if (std::isnan(value)) return;
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateFill();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
  if (std::isnan(min)) return;
  min_ = min;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place has moved: with value 0.5, raising
  // the maximum from 1 to 2 moves the fill from 0.5 to 0.25.
  UpdateFill();
}

void Slider::SetMaxValue(float max) {
  if (std::isnan(max)) return;
  max_ = max;
  Set(value_, true);
  UpdateFill();
}

float Slider::NormalizedValue() const {
  if (max_ == min_) return 0;
  // A reversed range works too, as both signs flip: minimum 10, maximum 0 and value 4 give -6 /
  // -10 = 0.6.
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateFill();
}

void Slider::UpdateFill() {
  RectTransform* fill = fill_.get();
  if (!fill) return;
  fill->SetAnchorMin({0, fill->AnchorMin().y});
  fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
}

}  // namespace engine
