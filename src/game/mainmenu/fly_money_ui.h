#pragma once
// The coin or gem flight: eleven icons spring out around a point, fly one after another into
// the counter's icon, and report each arrival with the share of the amount it carries.
#include <array>
#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioClip;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class FlyMoneyUI : public engine::Component {
 public:
  /// Number of icons of one flight.
  static constexpr int kIconCount = 11;
  /// Seconds of the counter's pulse on each arrival.
  static constexpr float kPulseSeconds = 0.1f;

  /// Called at every arrival with the share the icon carries and whether it is the last icon.
  using ArrivedAction = std::function<void(int addAmount, bool isLast)>;

  /// The effect runs on unscaled time.
  bool ignoreTimeScale = true;
  /// Radius around the start point within which each icon first lands.
  float _spawnRadius = 80;
  /// Icon scale after the spring-out (x and y).
  float _scaleValue = 1;
  float _startDuration = 0.3f;
  engine::Ease _startScaleEase = engine::Ease::OutBack;
  engine::Ease _startMoveEase = engine::Ease::OutQuad;
  /// Pause before each icon starts.
  float _delayShow = 0.05f;
  /// Where the icons fly to (the counter's icon).
  engine::Transform* _target = nullptr;
  /// The element that pulses on each arrival.
  engine::Transform* _moneyBar = nullptr;
  float _moveDuration = 0.6f;
  engine::Ease _moveEase = engine::Ease::InQuad;
  engine::Ease _endscaleEase = engine::Ease::InQuad;
  /// Icon scale on arrival (x and y).
  float _endScaleValue = 0.6f;
  /// Strength of the arrival pulse.
  float _targetScaleValue = 0.2f;
  /// Played by name through AudioManager on each arrival (optional).
  std::shared_ptr<const engine::AudioClip> collectAudio;

  bool initialized = false;
  std::array<engine::Transform*, kIconCount> coinArr{};
  engine::RectTransform* cacheRect = nullptr;

  /// Starts a flight of `amount` from `anchorPoint` (the effect's anchored position) and returns
  /// at once. The amount is split into shares of ceil(amount / 11) (1 for amounts up to 11),
  /// handed out in icon order while some is left; later icons carry 0.
  void Show(int amount, engine::Vector2 anchorPoint, std::function<void()> onFirstArrived = {},
            ArrivedAction onAnyArrived = {});
  /// Takes `_target` and `_moneyBar` from another effect.
  void CopyTarget(const FlyMoneyUI* other);

 protected:
  /// Takes its rect and makes the eleven icons from its first child.
  void Awake() override;

 private:
  engine::Task<> ShowAsync(int amount, engine::Vector2 anchorPoint, std::function<void()> onFirstArrived,
                           ArrivedAction onAnyArrived);
  void StartIcon(int i, int share, engine::Vector3 startPoint, const std::function<void()>& onFirstArrived,
                 const ArrivedAction& onAnyArrived);
  void Arrive(int i, int share, const std::function<void()>& onFirstArrived, const ArrivedAction& onAnyArrived);

  std::array<engine::TweenPtr, kIconCount> iconTweens_{};
  engine::TweenPtr pulse_;
};

}  // namespace game
