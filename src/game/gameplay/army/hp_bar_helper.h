#pragma once
// Keeps a UI slider floating on top of a unit as its HP bar.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class Slider;
}

namespace game {

/// A unit's HP bar. At creation (when no bar is set) it makes a copy of the "HPBar" slider
/// template under the scene object tagged "UI", hidden, with the range `_minValue`..`_maxValue`
/// and this object's local scale. The bar is shown while the unit is enabled, hidden and moved to
/// (100, 100, 100) while it is not, follows the unit every physics step and is destroyed with it.
class HPBarHelper : public engine::Component {
 public:
  /// Resource name of the slider template.
  static constexpr const char* kTemplateName = "HPBar";
  /// Tag of the scene object the bars are parented to.
  static constexpr const char* kParentTag = "UI";

  /// A helper whose bar will get the range [minValue, maxValue] when it is made.
  explicit HPBarHelper(float minValue = 0, float maxValue = 1) : _minValue(minValue), _maxValue(maxValue) {}

  /// The bar's minimum (the configured one while there is no bar).
  [[nodiscard]] float minValue() const;
  void SetMinValue(float value);
  /// The bar's maximum (the configured one while there is no bar).
  [[nodiscard]] float maxValue() const;
  void SetMaxValue(float value);
  /// The bar's value; 0 without a bar.
  [[nodiscard]] float Value() const;
  void SetValue(float value) const;

  /// The slider shown; set it before creation to use an existing one.
  engine::WeakRef<engine::Slider> hpBar;

  /// Where a hidden bar is parked.
  static constexpr float kHiddenPosition = 100;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Follow();

  float _minValue;
  float _maxValue;
  // The slider last followed with and its transform: while `hpBar` holds that same live slider
  // (a dead one reads as null here, so a new one at its address is not taken for it), its object
  // and so its transform are unchanged, and a physics step reads nothing of the slider itself.
  engine::WeakRef<engine::Slider> followed_;
  engine::Transform* barTransform_ = nullptr;
  // Where the bar was last put for the unit: only this helper moves its bar, so while the unit
  // stays there the bar is still in place (parking it on disable clears this).
  engine::Vector3 placedAt_{};
  bool placed_ = false;
};

}  // namespace game
