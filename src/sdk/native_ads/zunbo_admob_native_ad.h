#pragma once
// A native-ad panel drawn with the game's own interface elements. It waits for the profile,
// takes the AdMob native ad unit id from the server's settings, hides itself for players who
// bought ad removal, requests again on a timer, and disables the clicks on the ad whenever the
// panel is not fully inside its scroll views or an overlay lies above it. The two locks are
// kept apart, so either one alone keeps the clicks off.
//
// No native-ad service is called: a request only marks the panel as requesting (and the mark is
// never cleared, so later requests change nothing); drawing a loaded ad is left to a service.
#include <functional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/delegate_list.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace zunbo {

class ZunboAdmobNativeAd : public engine::Component {
 public:
  /// Fired when the player buys ad removal; every panel hides itself while it lives.
  static inline engine::DelegateList<void()> OnBuyNoAds;

  // --- set up with the panel ---
  std::string placement;
  /// The panel's root; deactivated to hide the ad.
  engine::RectTransform* nativeAdHolder = nullptr;
  /// Request an ad at creation.
  bool requestOnAwake = false;
  /// Request again every autoRequestInterval seconds of real time.
  bool autoRefresh = false;
  float autoRequestInterval = 0;
  // Where the ad's parts are drawn.
  engine::Text* adHeadlineText = nullptr;
  engine::GameObject* adAttributionTag = nullptr;
  engine::Image* adChoicesIcon = nullptr;
  engine::Text* adCTAText = nullptr;
  engine::GameObject* iconBG = nullptr;
  engine::Image* adIcon = nullptr;
  engine::Image* bigImage = nullptr;
  engine::Text* adAdvertiserText = nullptr;
  engine::Text* adBodyText = nullptr;
  engine::Text* adStoreText = nullptr;
  engine::Text* adPriceText = nullptr;
  engine::GameObject* starTextObject = nullptr;
  engine::Text* starText = nullptr;
  /// Use the ad's own choices icon and call-to-action text.
  bool useProvideAdChoicesIcon = true;
  bool useProvideAdCTAText = true;
  // Which optional parts to show.
  bool showAdvertiserLogo = false;
  bool showProductImage = false;
  bool showAdvertiser = false;
  bool showBodyText = false;
  bool showStoreText = false;
  bool showPriceText = false;
  bool showStar = false;
  /// Scroll views the panel must lie inside to be clickable (null: no such condition).
  engine::RectTransform* viewPort = nullptr;
  engine::RectTransform* additionalViewPort = nullptr;

  // --- state ---
  bool _initializing = false;
  bool _initialized = false;
  bool _requestingAd = false;
  bool _nativeAdLoaded = false;
  /// AdMob native ad unit id from the profile's settings.
  std::string _nativeId;
  /// The callbacks of the last request.
  std::function<void()> _adPaidCallback;
  std::function<void()> _onAdLoadedCallback;
  int _bigImageIndex = 0;
  /// Clicks currently disabled.
  bool _lockClick = false;
  /// Lock from the visibility test.
  bool _externalLock = false;
  /// Lock from overlays.
  bool _selfLock = false;
  /// Click areas of the ad, enabled exactly when the panel is not locked. Left empty, it is
  /// filled at creation with the buttons below the holder.
  std::vector<engine::WeakRef<engine::Button>> _elementsCollider;
  /// Real time since start-up of the last accepted request.
  float _lastAutoRefreshTime = 0;
  /// Tracking id of the current impression.
  std::string _uuidNative;

  /// Waits for the profile, then reads the ad unit id (see the class comment); a call while
  /// another runs waits for that one. Ends early when the panel is destroyed.
  engine::Task<> Initialize();
  /// Stores the callbacks; initialises first when needed; then hides (ad removal), logs an empty
  /// ad unit id, or, when no request runs yet, marks the panel requesting.
  void RequestNativeAd(std::function<void()> onAdLoaded, std::function<void()> onAdPaid);
  /// Sets the scroll view; the additional one only when given.
  void SetViewPort(engine::RectTransform* port, engine::RectTransform* additionalPort = nullptr);
  /// Sets the visibility lock (isExternal) or the overlay lock; the clicks stay off while either holds.
  void LockClick(bool isLock, bool isExternal);
  /// The rect lies fully inside the viewport, compared in screen space.
  [[nodiscard]] static bool IsVisible(const engine::RectTransform* viewportRect, const engine::RectTransform* rect);
  /// An edge of the viewport passes strictly through the rect, compared in screen space.
  [[nodiscard]] static bool IsApartVisible(const engine::RectTransform* viewportRect,
                                           const engine::RectTransform* rect);
  /// Locks the clicks when the panel is not fully inside its viewports.
  void CheckLockInScrollRect();
  /// Deactivates the holder.
  void Hide();
  /// Leaves OnBuyNoAds, deactivates the holder and destroys the panel's object.
  void Destroy();
  /// Nothing to update while no ad is drawn.
  void UpdateAdInfo() {}

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> RequestAsync();
  void SetHolderActive(bool active) const;
  [[nodiscard]] const engine::RectTransform* PanelRect() const;

  /// A request is waiting for the initialisation; later calls only replace its callbacks.
  bool request_waiting_ = false;
};

}  // namespace zunbo
