#pragma once
// A bar showing a value between a minimum and a maximum. The value is always kept inside the
// range; onValueChanged is raised when it actually changes. An optional fill element is
// stretched from the left edge to the value's place.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Component {
 public:
  Slider() = default;

  /// Raised with the new value after it changed.
  UiEvent<float> onValueChanged;

  [[nodiscard]] float MinValue() const { return min_; }
  [[nodiscard]] float MaxValue() const { return max_; }
  /// Changing the range clamps the value into it.
  void SetMinValue(float min);
  void SetMaxValue(float max);

  [[nodiscard]] float Value() const { return value_; }
  /// Sets the value clamped into the range; a value that is not a number is ignored.
  void SetValue(float value);
  /// The same, without raising onValueChanged.
  void SetValueWithoutNotify(float value);

  /// The value's place in the range, 0 at the minimum and 1 at the maximum (0 for an empty range).
  [[nodiscard]] float NormalizedValue() const;
  void SetNormalizedValue(float t);

  /// The element stretched to show the value (its right anchor follows NormalizedValue()).
  void SetFillRect(RectTransform* fill);
  [[nodiscard]] RectTransform* FillRect() const { return fill_.get(); }

 private:
  void Set(float value, bool notify);
  [[nodiscard]] float Clamp(float value) const;
  void UpdateFill();

  float min_ = 0, max_ = 1, value_ = 0;
  WeakRef<RectTransform> fill_;
};

}  // namespace engine
