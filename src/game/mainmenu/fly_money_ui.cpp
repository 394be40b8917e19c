/*
 * Plays a currency flight with a fixed set of icons that are made once and reused. Awake turns the
 * first child into hidden icons; Show launches a coroutine that waits for them, divides the amount
 * and starts them one by one; StartIcon animates one icon, and Arrive ends its trip, pulses the
 * bar and calls back. The icon's index ties these steps together: it picks the slot in coinArr and
 * iconTweens_ and decides which arrival counts as first or last.
 */
#include "game/mainmenu/fly_money_ui.h"

#include <cmath>
#include <numbers>

#include "engine/async/task_awaiters.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/audio_manager.h"

namespace game {

namespace {
// A copy of an icon element: its name, rect layout, scale and picture.
engine::Transform* CopyIcon(const engine::Transform* icon, engine::GameObject* parent) {
  const engine::GameObject* source = icon->gameObject();
  auto* copy = engine::GameObject::Create(source->Name(), parent);
  if (const auto* rect = source->GetComponent<engine::RectTransform>()) {
    auto* r = copy->AddComponent<engine::RectTransform>();
    r->SetAnchorMin(rect->AnchorMin());
    r->SetAnchorMax(rect->AnchorMax());
    r->SetPivot(rect->Pivot());
    r->SetSizeDelta(rect->SizeDelta());
  }
  if (const auto* image = source->GetComponent<engine::Image>()) {
    auto* i = copy->AddComponent<engine::Image>(image->Sprite());
    i->SetColor(image->GetColor());
    i->SetRaycastTarget(image->RaycastTarget());
    i->SetMaterial(image->GetMaterial());
  }
  copy->transform()->SetLocalPosition(icon->LocalPosition());
  copy->transform()->SetLocalScale(icon->LocalScale());
  copy->SetActive(source->ActiveSelf());
  return copy->transform();
}

// A uniformly random point inside the unit circle.
engine::Vector3 InsideUnitCircle() {
  // The square root spreads the points evenly by area: a random value of 0.25 gives radius 0.5,
  // and that inner circle holds just a quarter of the disc. Without it the points would crowd at
  // the centre.
  const float radius = std::sqrt(engine::Random::Value());
  const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
  return {radius * std::cos(angle), radius * std::sin(angle), 0};
}
}  // namespace

void FlyMoneyUI::Awake() {
  cacheRect = gameObject()->GetComponent<engine::RectTransform>();
  if (transform()->ChildCount() == 0) return;  // an effect without an icon never flies
  engine::Transform* first = transform()->GetChild(0);
  // Shrunk and hidden before the copies are made: CopyIcon takes over scale and active state, so
  // the other ten start out hidden as well.
  first->SetLocalScale(engine::Vector3{0, 0, 0});
  first->gameObject()->SetActive(false);
  coinArr[0] = first;
  for (int i = 1; i < kIconCount; ++i) coinArr[static_cast<std::size_t>(i)] = CopyIcon(first, gameObject());
  // Set last, because ShowAsync takes it to mean that the icons exist.
  initialized = true;
}

void FlyMoneyUI::CopyTarget(const FlyMoneyUI* other) {
  // A null source leaves the present targets in place.
  if (!other) return;
  _target = other->_target;
  _moneyBar = other->_moneyBar;
}

void FlyMoneyUI::Show(int amount, engine::Vector2 anchorPoint, std::function<void()> onFirstArrived,
                      ArrivedAction onAnyArrived) {
  ShowAsync(amount, anchorPoint, std::move(onFirstArrived), std::move(onAnyArrived)).Forget();
}

engine::Task<> FlyMoneyUI::ShowAsync(int amount, engine::Vector2 anchorPoint, std::function<void()> onFirstArrived,
                                     ArrivedAction onAnyArrived) {
  auto token = GetCancellationTokenOnDestroy();
  // A flight asked for before Awake has run waits here instead of finding empty slots; the token
  // ends the wait when the effect is destroyed.
  co_await engine::WaitUntilAsync([this] { return initialized; }, token);
  if (cacheRect) cacheRect->SetAnchoredPosition(anchorPoint);
  // Rounded up so that eleven shares cover the amount: 25 gives (25 + 10) / 11 = 3, so icons 0 to
  // 8 carry 3 and the last two carry 0.
  const int share = amount > kIconCount ? (amount + kIconCount - 1) / kIconCount : 1;
  int remaining = amount;
  const auto delayType = ignoreTimeScale ? engine::DelayType::Realtime : engine::DelayType::DeltaTime;
  for (int i = 0; i < kIconCount; ++i) {
    // With the default timings icon 0 starts after 0.05 s and icon 10 after about 0.55 s, while a
    // single trip takes 0.9 s, so many icons are in the air together.
    co_await engine::Delay(_delayShow, delayType, token);
    const engine::Vector3 startPoint = InsideUnitCircle() * _spawnRadius;
    // Icons without a share fly too, because the arrival of icon 10 is what reports the end of the
    // flight.
    if (remaining <= 0) {
      StartIcon(i, 0, startPoint, onFirstArrived, onAnyArrived);
    } else {
      StartIcon(i, share, startPoint, onFirstArrived, onAnyArrived);
      remaining -= share;
    }
  }
}

void FlyMoneyUI::StartIcon(int i, int share, engine::Vector3 startPoint, const std::function<void()>& onFirstArrived,
                           const ArrivedAction& onAnyArrived) {
  const auto slot = static_cast<std::size_t>(i);
  engine::Transform* icon = coinArr[slot];
  if (!icon) return;
  // A flight still running on this icon ends first, arrival included; then the icon flies anew.
  if (auto& running = iconTweens_[slot]; running && running->IsActive()) running->Kill(true);
  // An earlier trip leaves the icon hidden at its target, so it is shown again and put back at the
  // effect's centre.
  icon->gameObject()->SetActive(true);
  icon->SetLocalPosition(engine::Vector3{0, 0, 0});
  icon->SetLocalScale(engine::Vector3{0, 0, 0});

  const engine::Vector3 startScale{_scaleValue, _scaleValue, 1};
  const engine::Vector3 endScale{_endScaleValue, _endScaleValue, 1};
  // Read once, in world space, so a target that moves during the trip is not followed; the
  // spring-out before it works in local space.
  const engine::Vector3 targetPoint = _target ? _target->Position() : transform()->Position();

  auto springMove = engine::tweens::DOLocalMove(icon, startPoint, _startDuration);
  springMove->SetEase(_startMoveEase);
  auto springScale = engine::tweens::DOScale(icon, startScale, _startDuration);
  springScale->SetEase(_startScaleEase);
  auto flyMove = engine::tweens::DOMove(icon, targetPoint, _moveDuration);
  flyMove->SetEase(_moveEase);
  // Held weakly, because the effect can be gone by the time the tween completes.
  engine::WeakRef<FlyMoneyUI> self(this);
  flyMove->OnComplete([self, i, share, onFirstArrived, onAnyArrived] {
    if (self) self->Arrive(i, share, onFirstArrived, onAnyArrived);
  });
  auto flyScale = engine::tweens::DOScale(icon, endScale, _moveDuration);
  flyScale->SetEase(_endscaleEase);

  auto sequence = engine::tweens::DOSequence();
  // Append opens a new step and Join runs beside it: by default move and scale spring out for 0.3
  // s, then both fly for 0.6 s.
  sequence->Append(springMove).Join(springScale).Append(flyMove).Join(flyScale);
  sequence->SetEase(engine::Ease::Linear).SetUpdate(ignoreTimeScale).SetLink(icon->gameObject());
  iconTweens_[slot] = sequence;
}

void FlyMoneyUI::Arrive(int i, int share, const std::function<void()>& onFirstArrived,
                        const ArrivedAction& onAnyArrived) {
  if (engine::Transform* icon = coinArr[static_cast<std::size_t>(i)]) {
    icon->gameObject()->SetActive(false);
    icon->SetLocalScale(engine::Vector3{0, 0, 0});
  }
  if (_moneyBar) {
    // By default icons arrive 0.05 s apart while a pulse lasts 0.1 s, so the old pulse is ended
    // and the scale reset first; otherwise the new punch would start from a bar that is still
    // swollen.
    if (pulse_ && pulse_->IsActive()) pulse_->Kill(true);
    _moneyBar->SetLocalScale(engine::Vector3::One());
    const engine::Vector3 pulse{_targetScaleValue, _targetScaleValue, _targetScaleValue};
    pulse_ = engine::tweens::DOPunchScale(_moneyBar, pulse, kPulseSeconds, 1, 1);
    pulse_->SetUpdate(ignoreTimeScale);
  }
  // Goes by index rather than by time: icon 0 is the first to start, and icon 10 closes the
  // flight.
  if (i == 0 && onFirstArrived) onFirstArrived();
  if (onAnyArrived) onAnyArrived(share, i + 1 == kIconCount);
  if (collectAudio)
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(collectAudio->Name());
}

}  // namespace game
