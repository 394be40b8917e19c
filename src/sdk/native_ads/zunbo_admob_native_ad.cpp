/*
 * Runs a native-ad panel from creation to destruction. Awake subscribes to the ad-removal event,
 * collects the click areas and starts the initialisation, which suspends until the user profile
 * exists. Requests wait for that initialisation before they check the purchase and the unit id.
 * Meanwhile Update recomputes the visibility lock and starts timed requests. Overlays set the
 * other lock through LockClick, which combines both into the state of the buttons.
 */
#include "sdk/native_ads/zunbo_admob_native_ad.h"

#include <array>
#include <utility>

#include "engine/async/task_awaiters.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {
namespace {

// Subscribing and unsubscribing both build the delegate here from the same panel and method, so
// the removal names the same handler as the addition.
engine::Delegate<void()> HideHandler(ZunboAdmobNativeAd* panel) {
  return engine::Delegate<void()>(panel, &ZunboAdmobNativeAd::Hide);
}

/// Bottom-left (corner 0) and top-right (corner 2) of the rect on the screen.
struct ScreenBox {
  engine::Vector2 min, max;
};

// The corners go through the camera of the first camera-space canvas. Without one the UI is an
// overlay whose corners already are screen points.
ScreenBox ToScreen(const engine::RectTransform& rect, const engine::Camera* camera) {
  const std::array<engine::Vector3, 4> corners = rect.GetWorldCorners();
  auto map = [camera](engine::Vector3 corner) {
    return static_cast<engine::Vector2>(camera ? camera->WorldToScreenPoint(corner) : corner);
  };
  return {map(corners[0]), map(corners[2])};
}

bool StrictlyBetween(float value, float low, float high) { return value > low && value < high; }

}  // namespace

void ZunboAdmobNativeAd::Awake() {
  OnBuyNoAds += HideHandler(this);
  if (_elementsCollider.empty() && nativeAdHolder) {
    for (engine::Button* area : nativeAdHolder->gameObject()->GetComponentsInChildren<engine::Button>(true))
      _elementsCollider.emplace_back(area);
  }
  Initialize().Forget();
  if (requestOnAwake) RequestNativeAd(_onAdLoadedCallback, _adPaidCallback);
}

void ZunboAdmobNativeAd::OnDestroy() { OnBuyNoAds -= HideHandler(this); }

void ZunboAdmobNativeAd::Update() {
  // Comes before the early return below, so the lock follows scrolling even with auto refresh off.
  CheckLockInScrollRect();
  // A request that is running (it is never cleared) would ignore another one: none is started.
  if (!autoRefresh || autoRequestInterval <= 0 || _requestingAd) return;
  const double now = engine::Time::RealtimeSinceStartup();
  // The last request time starts at 0 and the clock counts from start-up: with an interval of 30,
  // a first timed request is due once the game has run 30 seconds, not 30 seconds after the panel
  // appeared.
  if (now - _lastAutoRefreshTime >= autoRequestInterval) RequestNativeAd(_onAdLoadedCallback, _adPaidCallback);
}

engine::Task<> ZunboAdmobNativeAd::Initialize() {
  if (_initialized) co_return;
  const auto token = GetCancellationTokenOnDestroy();
  try {
    if (_initializing) {
      // The wait reports only that the other run ended, not that it succeeded, so callers must
      // still check the unit id.
      auto other = engine::WaitUntilAsync([this] { return !_initializing; }, token);
      co_await other;
      co_return;
    }
    _initializing = true;
    SetHolderActive(false);
    auto profile = engine::WaitUntilAsync([] { return ZunboSupport::GetUser() != nullptr; }, token);
    co_await profile;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the panel went away meanwhile
  }
  const ZunboUser& user = *ZunboSupport::GetUser();
  if (user.BuyNoAds()) {
    Hide();  // stays marked initialising: nothing is ever requested for this player
    co_return;
  }
  if (user.adMob) {
    _nativeId = user.adMob->nativeId;
    // An empty id leaves both flags false, so the next request runs the initialisation again.
    _initialized = !_nativeId.empty();
    _initializing = false;
    co_return;
  }
  engine::Log::Error("Native ad not find admob config");
  _initializing = false;
  _initialized = false;
}

void ZunboAdmobNativeAd::RequestNativeAd(std::function<void()> onAdLoaded, std::function<void()> onAdPaid) {
  // Update passes these very members as arguments. Taking the parameters by value copies them
  // first, so moving them back in keeps the callbacks.
  _onAdLoadedCallback = std::move(onAdLoaded);
  _adPaidCallback = std::move(onAdPaid);
  // One request at a time waits for the initialisation; it runs with the latest callbacks.
  if (request_waiting_) return;
  RequestAsync().Forget();
}

engine::Task<> ZunboAdmobNativeAd::RequestAsync() {
  if (!_initialized) {
    // Taken before suspending, because the panel can be destroyed during the wait. Until the token
    // is known to be alive, no member may be touched, not even the waiting flag.
    const auto life = LifeToken();
    request_waiting_ = true;
    auto init = Initialize();
    co_await init;
    if (life.expired()) co_return;
    request_waiting_ = false;
    if (IsDestroyed()) co_return;
  }
  const ZunboUser* user = ZunboSupport::GetUser();
  // Checked again here because ad removal may have been bought after the initialisation finished.
  if (user && user->BuyNoAds()) {
    Hide();
    co_return;
  }
  if (_nativeId.empty()) {
    engine::Log::Error("Native ad request with empty appID");
    co_return;
  }
  if (_requestingAd) co_return;
  _requestingAd = true;
  // Clears only the stored flag; the buttons change at the next LockClick, and Update works the
  // visibility lock out again.
  _externalLock = false;
  _lastAutoRefreshTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void ZunboAdmobNativeAd::SetViewPort(engine::RectTransform* port, engine::RectTransform* additionalPort) {
  viewPort = port;
  if (additionalPort) additionalViewPort = additionalPort;
}

void ZunboAdmobNativeAd::LockClick(bool isLock, bool isExternal) {
  // Joins the new value with the stored value of the other lock. If an overlay unlocks while
  // _externalLock is true, false || true keeps the buttons disabled. The changed lock itself is
  // stored at the end.
  _lockClick = isLock || (isExternal ? _selfLock : _externalLock);
  for (const auto& area : _elementsCollider)
    if (engine::Button* button = area.get()) button->SetEnabled(!_lockClick);
  (isExternal ? _externalLock : _selfLock) = isLock;
}

bool ZunboAdmobNativeAd::IsVisible(const engine::RectTransform* viewportRect, const engine::RectTransform* rect) {
  if (!viewportRect || !rect) return false;
  const engine::Camera* camera = engine::Canvas::FirstCameraSpaceCamera();
  const ScreenBox port = ToScreen(*viewportRect, camera);
  const ScreenBox panel = ToScreen(*rect, camera);
  // Touching edges count as inside, so a panel exactly as large as its viewport is visible.
  return panel.min.x >= port.min.x && panel.max.x <= port.max.x && panel.min.y >= port.min.y &&
         panel.max.y <= port.max.y;
}

bool ZunboAdmobNativeAd::IsApartVisible(const engine::RectTransform* viewportRect, const engine::RectTransform* rect) {
  if (!viewportRect || !rect) return false;
  const engine::Camera* camera = engine::Canvas::FirstCameraSpaceCamera();
  const ScreenBox port = ToScreen(*viewportRect, camera);
  const ScreenBox panel = ToScreen(*rect, camera);
  // Each viewport edge is compared on its own axis. With a viewport from x 0 to 100 and a panel
  // from 80 to 120, the edge at 100 lies between 80 and 120, so the result is true.
  return StrictlyBetween(port.min.x, panel.min.x, panel.max.x) ||
         StrictlyBetween(port.max.x, panel.min.x, panel.max.x) ||
         StrictlyBetween(port.min.y, panel.min.y, panel.max.y) || StrictlyBetween(port.max.y, panel.min.y, panel.max.y);
}

void ZunboAdmobNativeAd::CheckLockInScrollRect() {
  // If no rect is found, IsVisible returns false and the panel counts as outside any viewport that
  // is set.
  const engine::RectTransform* panel = PanelRect();
  auto outside = [panel](const engine::RectTransform* port) {
    return IsVisible(port, panel) ? IsApartVisible(port, panel) : true;
  };
  bool locked = viewPort ? outside(viewPort) : false;
  if (additionalViewPort) locked = outside(additionalViewPort) || locked;
  // Called even when nothing is outside, since passing false is what releases an earlier
  // visibility lock.
  LockClick(locked, true);
}

void ZunboAdmobNativeAd::Hide() { SetHolderActive(false); }

void ZunboAdmobNativeAd::Destroy() {
  OnBuyNoAds -= HideHandler(this);
  SetHolderActive(false);
  engine::GameObject::Destroy(gameObject());
}

void ZunboAdmobNativeAd::SetHolderActive(bool active) const {
  if (nativeAdHolder) nativeAdHolder->gameObject()->SetActive(active);
}

const engine::RectTransform* ZunboAdmobNativeAd::PanelRect() const {
  if (const auto* own = GetComponent<engine::RectTransform>()) return own;
  return nativeAdHolder;
}

}  // namespace zunbo
